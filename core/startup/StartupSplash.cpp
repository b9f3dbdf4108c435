/*
 * Paints the splash picture in code and keeps it painted while the start-up runs on the same
 * thread. The constructor builds the picture, shows the window and sets the first caption through
 * pump(); later pump() calls change the caption or just repaint. Once close() has hidden the
 * window, pump() returns at once.
 */
#include "core/startup/StartupSplash.h"

#include "core/session/SessionState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 483;

QPixmap splashPicture()
{
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    QLinearGradient background(0, 0, 0, kHeight);
    background.setColorAt(0.0, QColor(0x1f, 0x3a, 0x5f));
    background.setColorAt(1.0, QColor(0x4a, 0x7a, 0xa8));
    painter.fillRect(picture.rect(), background);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 120, kWidth, 70), Qt::AlignCenter, QStringLiteral("Kalinor Quvex"));
    QFont subtitle = painter.font();
    subtitle.setPointSize(16);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.drawText(QRect(0, 195, kWidth, 40), Qt::AlignCenter, QStringLiteral("Bérszámfejtés és munkaügy"));
    painter.drawText(QRect(0, 235, kWidth, 40), Qt::AlignCenter,
                     QStringLiteral("Verzió ") + ProgramVersion() + QStringLiteral(" (") +
                         ProgramVersionDate().trimmed() + QLatin1Char(')'));
    return picture;
}

} // namespace

StartupSplash::StartupSplash() : splash_(std::make_unique<QSplashScreen>(splashPicture()))
{
    splash_->setObjectName(QStringLiteral("TSPLASH"));
    // Half the picture's size is taken off the centre of the free area: for 1920 x 1040 at the
    // origin, (959, 519) gives the corner (659, 278).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        splash_->move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
    splash_->show();
    pump(QStringLiteral("Indítás..."));
}

StartupSplash::~StartupSplash() = default;

void StartupSplash::pump(const QString& line)
{
    if (!splash_ || !splash_->isVisible())
        return;
    // A null line, the default, keeps the present caption; an empty but non-null one would blank
    // it.
    if (!line.isNull())
        splash_->showMessage(line, Qt::AlignBottom | Qt::AlignHCenter, Qt::white);
    splash_->repaint();
    // User input stays queued, so a click or key cannot act on a half-started program.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StartupSplash::close()
{
    if (splash_)
        splash_->close();
}

bool StartupSplash::isShown() const
{
    return splash_ && splash_->isVisible();
}
