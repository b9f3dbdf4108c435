/*
 * Paints an analog clock and places it under a loading text in a top-level window. A one-second
 * timer, running while the clock is shown, requests repaints, and paintEvent works out the hands
 * afresh from platform::Clock, so no time is stored. Both timer ticks and repaints need the event
 * loop, so work that blocks the GUI thread also halts the hands.
 */
#include "core/status/TfTurelem.h"

#include "platform/clock/Clock.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

AnalogClock::AnalogClock(QWidget* parent) : QWidget(parent), tick_(new QTimer(this))
{
    setObjectName(QStringLiteral("AnalogClock"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(100, 100);
    tick_->setInterval(1000);
    // update has several overloads, so qOverload picks the one without arguments. It schedules a
    // repaint and does not paint at once.
    connect(tick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void AnalogClock::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tick_->start(); // the hands move only while the clock is on screen
}

void AnalogClock::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    tick_->stop();
}

void AnalogClock::paintEvent(QPaintEvent*)
{
    // The time is read once per painting, so the three hands agree.
    const QTime now = platform::Clock::now().time();
    const int side = qMin(width(), height());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle and the shorter side becomes 200 units, which keeps the face
    // round in any widget shape. At 120 by 120 pixels the scale is 0.6. The circle of radius 96
    // with its pen of 3 reaches 97.5 and stays within the 100 available.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(side / 200.0, side / 200.0);

    p.setPen(QPen(palette().color(QPalette::WindowText), 3));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(QPointF(0, 0), 96, 96);
    // Twelve turns of 30 degrees make a full circle, so the painter is upright again when the
    // hands are drawn.
    for (int hour = 0; hour < 12; ++hour) {
        p.drawLine(QPointF(0, -88), QPointF(0, -78));
        p.rotate(30.0);
    }

    // Draws a hand pointing to twelve and turned clockwise by the given degrees, with a tail of 8
    // units behind the centre. save and restore keep one hand's rotation from adding to the next.
    const auto hand = [&p](double degrees, double length, double width, const QColor& colour) {
        p.save();
        p.rotate(degrees);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 8), QPointF(0, -length));
        p.restore();
    };
    const QColor ink = palette().color(QPalette::WindowText);
    // The minutes move the hour hand on between the marks: 15:30 gives 30 * (3 + 0.5) = 105
    // degrees.
    hand(30.0 * ((now.hour() % 12) + now.minute() / 60.0), 50, 7, ink);
    hand(6.0 * (now.minute() + now.second() / 60.0), 72, 5, ink);
    hand(6.0 * now.second(), 80, 2, Qt::red);
}

// The Qt::Window flag keeps this a window of its own even when it is given a parent.
TfTurelem::TfTurelem(QWidget* parent) : QWidget(parent, Qt::Window), clock_(new AnalogClock(this))
{
    setObjectName(QStringLiteral("TfTurelem"));
    setWindowTitle(QStringLiteral("~~~~~~~~~~~~Betöltés folyik~~~~~~~~~~~"));
    auto* text = new QLabel(QStringLiteral("Az adatok betöltése folyik"), this);
    text->setObjectName(QStringLiteral("lSzoveg"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addWidget(clock_, 1, Qt::AlignHCenter);
}

bool TfTurelem::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        clock_->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}
