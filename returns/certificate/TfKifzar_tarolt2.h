#pragma once

#include "closing/run/BatchRun.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "returns/certificate/AnnualTaxRun.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

// The annual-tax runner: runs the procedure that a job letter names for every person of a selection,
// each person in one transaction, with progress and the remaining time, then prints the run's work
// list through the certificate printers (AnnualTaxRun). Jobs start with "Indítás"; job 'L' starts as
// soon as the window is shown. The window cannot be closed while a run is under way; it repaints between
// persons but takes no input then. What the run has to say (a year without work, skipped rule lines) is
// told after it.
class TfKifzar_tarolt2 : public platform::TaskWindow, private closing::RunProgress {
    Q_OBJECT
public:
    explicit TfKifzar_tarolt2(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfKifzar_tarolt2() override;

    // The set-up: job text (its first letter names the job), the selection of persons (szem_id,
    // szemely, nev) and the third text (the year of job 'a'; it also begins the captions of 'a' and 'b').
    void Init(const QString& jobText, const query::Select& selection = {}, const QString& thirdText = {});
    // Written by the caller after Init for the jobs 'b', 'd', 'f', 't' and 'L'.
    int SelectedYear = 0;

    // Runs the job now (what "Indítás" and the activation start do); errors propagate.
    void Run();
    bool isRunning() const { return running_; }
    const returns::AnnualTaxRun* run() const { return run_.get(); }

protected:
    bool canClose() override { return !running_; }
    void windowShown() override;

private:
    WindowContext context_;
    std::unique_ptr<returns::AnnualTaxRun> run_;
    bool notStarted_ = true;
    bool running_ = false;
    QLabel* lSzemely_;
    QProgressBar* ProgressBar1_;
    QLabel* lHatra_;
    QPushButton* bOk_;

    void bOkClick();
    void startOnActivation();
    void runGuarded();
    returns::AnnualPrinters printers() const;
    void tellNotices();

    void begin(int total) override;
    void person(int done, const QString& label) override;
    void remaining(const QString& text) override;
    void finished() override;
};
