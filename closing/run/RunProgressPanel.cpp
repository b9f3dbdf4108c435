/*
 * Shows the progress of a run through callbacks that write straight into two labels and a bar.
 * begin sets the scale, person moves the bar along it, and the owner of the panel frames the run
 * with reset and done. The four callbacks repaint by themselves, because a run that occupies the
 * user interface thread would otherwise leave the window unchanged.
 */
#include "closing/run/RunProgressPanel.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace closing {

namespace {

// repaint draws the widget at once, then other pending events are handled. Key presses and clicks
// are held back, not lost, and arrive when normal event processing resumes.
void repaintNow(QWidget* widget)
{
    widget->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

RunProgressPanel::RunProgressPanel(QWidget* parent)
    : QWidget(parent), lSzemely_(new QLabel(this)), ProgressBar1_(new QProgressBar(this)),
      lHatra_(new QLabel(this))
{
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lSzemely_->setMinimumWidth(420);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    lHatra_->setObjectName(QStringLiteral("lHatra"));
    lHatra_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lSzemely_);
    layout->addWidget(ProgressBar1_);
    layout->addWidget(lHatra_);
    reset();
}

void RunProgressPanel::reset()
{
    lSzemely_->clear();
    lHatra_->clear();
    ProgressBar1_->setRange(0, 0);
    ProgressBar1_->setValue(0);
}

void RunProgressPanel::done()
{
    // Takes the maximum that begin set, so the bar fills even if fewer persons were reported.
    ProgressBar1_->setValue(ProgressBar1_->maximum());
    lSzemely_->setText(QStringLiteral("Kész"));
}

void RunProgressPanel::begin(int total)
{
    ProgressBar1_->setRange(0, total);
    ProgressBar1_->setValue(0);
    repaintNow(ProgressBar1_);
}

void RunProgressPanel::person(int done, const QString& label)
{
    ProgressBar1_->setValue(done);
    lSzemely_->setText(label);
    repaintNow(lSzemely_);
}

void RunProgressPanel::remaining(const QString& text)
{
    lHatra_->setText(text);
    repaintNow(lHatra_);
}

void RunProgressPanel::finished()
{
    lHatra_->setText(QStringLiteral("Végzett"));
    repaintNow(lHatra_);
}

} // namespace closing
