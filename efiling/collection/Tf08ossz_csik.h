#pragma once

#include "core/ui/WindowContext.h"
#include "efiling/collection/CollectionRun.h"
#include "efiling/collection/YearCollector.h"
#include "platform/ui/TaskWindow.h"

#include <QChar>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// "Tf08ossz_csik": the run window of the monthly 08 return's month-level steps. The return window
// writes a work-list row (ch0 the year, ch1 the month, n1 the step: 1 collect, 2 accumulate, 3 check,
// 4 write the XML file, 91 hours summary) and sets the window up with its id; "Indit" runs the step,
// "OK" closes the window. A collection walks the persons with progress and the remaining time, one
// transaction per person; the check previews the error list; the XML step hands the month over to
// the authority file writer. The work-list row goes when the window closes.
class Tf08ossz_csik : public platform::TaskWindow, private efiling::CollectionProgress {
    Q_OBJECT
public:
    Tf08ossz_csik(const WindowContext& context, efiling::ReturnCollectors collectors,
                  QWidget* parent = nullptr);
    explicit Tf08ossz_csik(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Set-up from the work-list row of the id.
    void Init(int workListId);
    // The return kind of step 4: ' ' an ordinary file, 'H' a correction (set after Init).
    QChar ReturnKind = QLatin1Char(' ');

    // "Indit" / "OK".
    void Button1Click();

    int step() const { return step_; }
    // "A" ready to run, "B" finished, "91" the hours-summary step waiting.
    const QString& runState() const { return runState_; }
    // The persons the run walks (the progress bar's end).
    int personCount() const { return personCount_; }
    // The list id of the last check's error list (0 before any).
    int checkListId() const { return checkListId_; }

protected:
    bool canClose() override { return !running_; }
    void windowClosed() override;

private:
    WindowContext context_;
    efiling::ReturnCollectors collectors_;
    QLabel* lId_;
    QLabel* lEv_;
    QLabel* lHo_;
    QLabel* lNev_;
    QProgressBar* ProgressBar1_;
    QLabel* lHatra_;
    QPushButton* Button1_;

    int workListId_ = 0;
    int step_ = 0;
    efiling::ReturnMonth month_;
    QString runState_;
    int personCount_ = 0;
    int checkListId_ = 0;
    bool running_ = false;

    void runStep();
    bool collectionMayStart();
    void collect();
    void runCheck();
    void handOver();
    void openHoursSummary();
    efiling::CollectionRun collectionRun();

    void begin(int total) override;
    void person(int done, const QString& name) override;
    void remaining(const QString& text) override;
    void personFailed(const QString& message) override;
    void finished() override;
};
