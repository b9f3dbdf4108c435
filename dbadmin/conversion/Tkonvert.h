#pragma once

#include "core/ui/WindowContext.h"
#include "dbadmin/conversion/ConversionRun.h"
#include "platform/ui/TaskWindow.h"

#include <QElapsedTimer>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// "Konvertálás": takes the older payroll program's export files of one folder over into the instance.
// The folder edit with its browse button and the list of the folder's text files at the top left;
// "Indít" asks, then runs every pass with the pass and line bars and the file being read in the label.
// "Törlés" empties what a conversion fills. The window is not counted among the open windows.
class Tkonvert : public platform::TaskWindow, private conversion::ConversionProgress {
    Q_OBJECT
public:
    explicit Tkonvert(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Set-up for each opening: the label cleared, the file list empty; the folder is kept.
    void Init();

    const QString& folder() const { return folder_; }
    // The folder edit changed: the folder and the file list follow its text.
    void dEditChange();
    // "Indít".
    void Button1Click();
    // "Törlés": empties the converted tables after a question, for an administrator only.
    void Button2Click();

private:
    WindowContext context_;
    QString folder_;
    QString mask_;

    QLineEdit* dEdit_;
    QPushButton* browse_;
    QListWidget* FileListBox1_;
    QPushButton* btnVissza_;
    QLabel* Label1_;
    QPushButton* Button1_;
    QProgressBar* ProgressBar1_;
    QProgressBar* ProgressBar2_;
    QPushButton* Button2_;
    QElapsedTimer sincePaint_;

    void chooseFolder();
    void showFiles();
    void passStarted(int pass, int lastPass, const QString& path) override;
    void lineReached(int index, int maximum) override;
    void keepResponsive();
};
