#pragma once

#include "closing/run/BatchRun.h"
#include "core/ui/HandOffs.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

// The batch runner: runs one database procedure for every person of a selection with progress and
// the remaining time, then the closing steps of its job (BatchRun). Button-started jobs start with
// "Indítás"; the jobs "K", "k", "s" and "L" start as soon as the window is shown. The window cannot be
// closed while a run is under way; it repaints between persons but takes no input then. Other
// subsystems reach it as the hand-off "the batch runner".
class TfKifzar_tarolt : public platform::TaskWindow, public BatchRunner, private closing::RunProgress {
    Q_OBJECT
public:
    explicit TfKifzar_tarolt(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfKifzar_tarolt() override;

    // The set-up: job text (its first letter names the job), the caller's selection of persons (a
    // select with szem_id, szemely and nev), and the year text of the list jobs.
    void Init(const QString& jobText, const query::Select& selection = {}, const QString& yearText = {});
    // Written by callers of jobs 'L', 'U', 'd', 'm' after Init; Init leaves it as it is.
    int SelectedYear = 0;
    // Runs the job now (what "Indítás" and the activation start do).
    void Run();
    // The main payment number of the last set-up, or the one the last payment closing reserved.
    int GetMainPaymentNumber() const;
    // True when the last run went through to its closing steps.
    bool RunSucceeded() const;
    // The last payment closing's persons and those it closed before it ended (all of them, or fewer
    // when it stopped at an error).
    int PersonsSelected() const;
    int PersonsClosed() const;
    bool isRunning() const { return running_; }
    // The hand-off: Init with the job and the selection, the year, the modal window, the result.
    bool runJob(const QString& jobText, const query::Select& selection, int year) override;
    // The hand-off's time-data analytics: job "I" with the analytics window's choices.
    bool runTimeAnalytics(const query::Select& selection, const TimeAnalyticsChoices& choices) override;

    // The choices of the time-data analytics window for job 'I' (its window hands them over).
    void setAnalyticsChoices(std::function<closing::AnalyticsChoices()> choices)
    {
        analytics_ = std::move(choices);
    }

protected:
    bool canClose() override { return !running_; }
    void windowShown() override;

private:
    WindowContext context_;
    std::unique_ptr<closing::BatchRun> batch_;
    std::function<closing::AnalyticsChoices()> analytics_;
    bool notStarted_ = true;
    bool running_ = false;
    QLabel* lSzemely_;
    QProgressBar* ProgressBar1_;
    QLabel* lHatra_;
    QPushButton* bOk_;

    void bOkClick();
    void startOnActivation();
    void runGuarded();
    closing::RunPrinters printers() const;

    void begin(int total) override;
    void person(int done, const QString& label) override;
    void remaining(const QString& text) override;
    void finished() override;
};
