/*
 * Builds a frame with an accept and a cancel button and passes their clicks on as the panel's own
 * signals, so a window can connect to the panel alone.
 */
#include "platform/ui/AcceptPanel.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace platform {

AcceptPanel::AcceptPanel(const QString& acceptName, const QString& cancelName, QWidget* parent)
    : QFrame(parent), accept_(new QPushButton(QStringLiteral("Rendben"), this)),
      cancel_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    accept_->setObjectName(acceptName);
    cancel_->setObjectName(cancelName);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the buttons and pushes them to the right edge.
    layout->addStretch();
    layout->addWidget(accept_);
    layout->addWidget(cancel_);
    connect(accept_, &QPushButton::clicked, this, &AcceptPanel::acceptClicked);
    connect(cancel_, &QPushButton::clicked, this, &AcceptPanel::cancelClicked);
}

} // namespace platform
