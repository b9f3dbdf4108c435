#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// "Feladás": writes the transfer file of one transfer run in the instance's format. The transfer run
// hands over the run id and the format (SetRun) and shows the window modally; the file is written once,
// when the window first shows after SetRun (a later activation of the still-open window writes nothing
// again). The label lFile names the file, the progress bar counts the item records and "Ok" is enabled
// once the file was written whole. A value that does not fit its field, a refused file name or an
// unwritable path is reported and nothing is written; "Ok" stays disabled and the close box closes.
class TfOtpgiro_file : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfOtpgiro_file(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Stores the run and the format for the next show; arms one write.
    void SetRun(int runId, int format);

    // Writes the file of the stored run; true when it was written whole. A format outside 0 to 4
    // writes nothing.
    bool WriteFile();

    // True once the file of the current SetRun was written whole: the caller's "sent" mark depends on it.
    bool FileWritten() const { return written_; }
    const QString& WrittenPath() const { return writtenPath_; }

protected:
    void windowShown() override;

private:
    WindowContext context_;
    QLabel* lFormatum_;
    QLabel* lFile_;
    QProgressBar* ProgressBar1_;
    QPushButton* bOk_;

    int runId_ = 0;
    int format_ = -1;
    bool armed_ = false;
    bool written_ = false;
    QString writtenPath_;
};
