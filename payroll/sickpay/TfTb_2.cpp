/*
 * Asks a modal two-way question and hands the answer back as a Choice. ask() resets the answer and
 * stores the position, exec() blocks while showEvent() places the window, and each way out writes
 * choice_ before the dialog ends, so ask() reads the answer from there and ignores the result code
 * of exec().
 */
#include "payroll/sickpay/TfTb_2.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfTb_2::TfTb_2(const WindowContext& /*context*/, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfTb_2"));
    setWindowTitle(QStringLiteral("Táppénzszámfejtés - döntés"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* leave = new QPushButton(QStringLiteral("Betegszabadságból"), this);
    leave->setObjectName(QStringLiteral("BitBtn1"));
    leave->setDefault(true);
    auto* benefit = new QPushButton(QStringLiteral("Csak TB terhére"), this);
    benefit->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(leave);
    buttons->addWidget(benefit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    connect(leave, &QPushButton::clicked, this, [this] {
        choice_ = Choice::SickLeave;
        accept();
    });
    connect(benefit, &QPushButton::clicked, this, [this] {
        choice_ = Choice::BenefitOnly;
        accept();
    });
}

TfTb_2::Choice TfTb_2::ask(const QWidget* over)
{
    choice_ = Choice::SickLeave;
    // With the frame of `over` at (100, 50) the dialog goes to (493, 410); without a window the
    // null point leaves the placement to Qt.
    corner_ = over ? over->frameGeometry().topLeft() + QPoint(393, 360) : QPoint();
    setModal(true);
    exec();
    return choice_;
}

void TfTb_2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!corner_.isNull())
        move(corner_);
}

// Esc chooses "Csak TB terhére", the dialog's cancel button.
void TfTb_2::reject()
{
    choice_ = Choice::BenefitOnly;
    QDialog::reject();
}

// The close box keeps the proposal, as "Betegszabadságból" does.
void TfTb_2::closeEvent(QCloseEvent* event)
{
    choice_ = Choice::SickLeave;
    event->accept();
    // Ends through done() because reject() is overridden here and would turn the answer into
    // BenefitOnly.
    QDialog::done(QDialog::Rejected);
}
