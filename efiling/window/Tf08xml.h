#pragma once

#include "core/ui/HandOffs.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

class AuthorityFiles;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Tf08xml": the one window through which the program writes its authority files. A caller sets it
// up with a mode, a text and a period (Init), sets the return's kind and period fields and shows it
// modally; "Indít" writes the file of the mode under the name built from the settings, and the
// window names the saved file. The writers come from the program's registry, under the mode letters
// their subsystems registered them with (ProgramRegistry::addAuthorityFile); a mode without a writer
// refuses with a message and saves nothing. Other subsystems reach the window as the hand-off "the
// authority file writer".
class Tf08xml : public platform::TaskWindow, public AuthorityFileWriter {
    Q_OBJECT
public:
    // The files are the registry's; they outlive the window.
    explicit Tf08xml(const WindowContext& context, const AuthorityFiles& files, QWidget* parent = nullptr);

    // Set-up: counts the window as open, keeps the arguments, builds the target names and the caption.
    // The return kind is read as it stands now.
    void Init(QChar mode, const QString& text, const QString& period);

    // Set by the callers; kept from one use to the next.
    QChar ReturnKind = QLatin1Char(' ');
    QString Year;
    QString Month;
    QString FirstDay;
    QString LastDay;
    QString PeriodFrom;
    QString PeriodTo;

    // Set by Init.
    QChar Mode() const { return mode_; }
    const QString& ParamText() const { return paramText_; }
    const QString& PeriodText() const { return periodText_; }
    const QString& ReturnFileName() const { return returnFileName_; }
    const QString& Form1212FileName() const { return form1212FileName_; }
    const QString& HoursFileName() const { return hoursFileName_; }
    const QString& IndividualTaxId() const { return individualTaxId_; }
    const QString& RehabFileName() const { return rehabFileName_; }
    // The file that the last run saved (a person form's is named after the person).
    const QString& SavedFileName() const { return savedFileName_; }

    // "Indít": the run of the mode; true when a file was saved.
    bool aRendbenExecute();

    // The hand-off: Init with the caller's mode, text and period, then the modal window.
    void writeFile(QChar mode, const QString& text, const QString& period) override;

private:
    WindowContext context_;
    const AuthorityFiles& files_;
    QLineEdit* eFile_;
    QLabel* lNev_;
    QProgressBar* pbFolyam_;
    QLabel* lHatra_;
    QPushButton* bRendben_;
    QPushButton* bKilep_;
    bool startCloses_ = false;

    QChar mode_ = QLatin1Char(' ');
    QString paramText_;
    QString periodText_;
    QString returnFileName_;
    QString form1212FileName_;
    QString hoursFileName_;
    QString rehabFileName_;
    QString individualTaxId_;
    QString targetFile_; // the file that the set-up named for the mode
    QString savedFileName_;

    void UpdateStartAction();
    void startClicked();
    bool progress(int done, int total, const QString& name, const QDateTime& start);
    void collected(const QString& target);
    void finishRun(const QString& target);
};
