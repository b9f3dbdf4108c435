#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QSize>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Help": the context help of a window and field. In read mode it shows the stored text in the size it
// was stored with ("Kilép" closes); in edit mode ("I") the text and the window's size can be changed and
// "Mentés" stores them, "Form szintű" switches to the text of the whole window.
class TfHelp : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfHelp(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Takes the request and loads its text; the caller shows the window modally.
    void Init(const QString& editFlag, const QString& window, const QString& field);

    bool isEditMode() const { return edit_ == QLatin1String("I"); }
    // The installation's choice of edit mode for every help request (setting "PWHELP_IR").
    QString editSetting() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void windowShown() override;

private:
    WindowContext context_;
    QString edit_;
    QString window_;
    QString field_;
    QString shownWindow_;
    QString shownField_;

    QLabel* lForm_;
    QLabel* lMezo_;
    QLabel* lSz_;
    QLabel* lM_;
    QCheckBox* cbForm_;
    QPlainTextEdit* mSzoveg_;
    QPushButton* aRendben_;
    QPushButton* aMegsem_;

    void load();
    void applySize(const QSize& size);
    void applyMode();
    void accept();
};

// Shows the help of a window and field modally; the setting "PWHELP_IR" = "I" opens it in edit mode.
void ShowHelp(TfHelp& help, const QString& window, const QString& field);
// The same with the edit flag given by the caller.
void ShowHelpEx(TfHelp& help, const QString& editFlag, const QString& window, const QString& field);
