#pragma once

#include "closing/run/BatchRun.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace closing {

// The progress of a run over persons as the runner windows show it: the current person ("lSzemely"),
// the bar ("ProgressBar1") and the remaining time ("lHatra"). Each step repaints at once, without
// taking input, so the window shows the run while it lasts.
class RunProgressPanel : public QWidget, public RunProgress {
    Q_OBJECT
public:
    explicit RunProgressPanel(QWidget* parent = nullptr);

    // Before a run: no person, no time, an empty bar.
    void reset();
    // After a run: the bar full and "Kész".
    void done();

    void begin(int total) override;
    void person(int done, const QString& label) override;
    void remaining(const QString& text) override;
    void finished() override;

private:
    QLabel* lSzemely_;
    QProgressBar* ProgressBar1_;
    QLabel* lHatra_;
};

} // namespace closing
