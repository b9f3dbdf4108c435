#include "core/mainwindow/TfZolvatrix.h"

#include "core/session/SessionState.h"

#include <QCloseEvent>

TfZolvatrix::TfZolvatrix(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fZolvatrix"));
    resize(800, 600);
    UpdateCaption();
}

void TfZolvatrix::UpdateCaption()
{
    setWindowTitle(SessionCaption());
}

void TfZolvatrix::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}
