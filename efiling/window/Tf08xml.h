#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Tf08xml": the one window through which the program writes its authority files. A caller sets it
// up with a mode, a text and a period (Init), sets the return's kind and period fields and shows it
// modally; "Indít" writes the file of the mode under the name built from the settings, and the
// window names the saved file. The monthly 08 return (modes '2', '3', '4': the 2208, 2308 and 2408
// sheets), the attendance sheet ('J'), the NYENYI files ('N', 'n'), the person forms ('O', 'E', 'F'),
// the rehabilitation statistic ('S') and the hours summary ('o') are written by the plain writers of
// efiling/returns and efiling/files; a mode whose writer the program does not have refuses with a
// message and saves nothing.
class Tf08xml : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit Tf08xml(const WindowContext& context = {}, QWidget* parent = nullptr);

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
    // Set by the run of a person form ('O', 'E', 'F').
    const QString& PersonFormFileName() const { return personFormFileName_; }

    // The 1212 return of the period fields (Year, Month, FirstDay, LastDay) appended to the lines; its
    // file name is Form1212FileName(). Throws efiling::ReturnError when the period is not set.
    void Write1212(QStringList& lines);

    // "Indít": the run of the mode; true when a file was saved.
    bool aRendbenExecute();

private:
    WindowContext context_;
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
    QString personFormFileName_;

    void UpdateStartAction();
    void startClicked();
    bool writeMonthlyReturn();
    bool writeFile();
    bool progress(int done, int total, const QString& name, const QDateTime& start);
    void finishRun(const QString& target);
};
