#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;

// "Magánnyugdíjpénztári feladás file": writes the three files of the return named by a hand-off row
// into the folder of setting PWNYFILE as soon as it is shown, then marks the return as sent. "OK"
// (Button1) is enabled once every file is written; after a failure it stays disabled and the close
// box closes the window.
class TfMnypfelad_file : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfMnypfelad_file(const WindowContext& context = {}, QWidget* parent = nullptr);

    void SetListId(int listId);
    // Writes the files (run when the window is shown); true when all three were written.
    bool WriteFiles();

protected:
    void windowShown() override;

private:
    WindowContext context_;
    int listId_ = 0;
    QLabel* Label1_;
    QProgressBar* ProgressBar1_;
    QPushButton* Button1_;
};
