/*
 * Draws two small pictures in code and chooses the one for the About box. A replaceable source
 * function, held in one static variable, is asked at each AboutPicture call, so the picture can
 * change while the program runs.
 */
#include "core/status/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

std::function<QPixmap()>& aboutSource()
{
    static std::function<QPixmap()> source;
    return source;
}

QPixmap blank(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new pixmap has undefined content; the fill keeps the area outside the drawn shape
    // transparent.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap MakerPicture()
{
    QPixmap pixmap = blank(120, 120);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 120);
    fill.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    fill.setColorAt(1, QColor(0x0b, 0x26, 0x4a));
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 112, 112), 18, 18);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPixelSize(46);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 4, 112, 112), Qt::AlignCenter, QStringLiteral("Q"));
    return pixmap;
}

QPixmap UnderConstructionPicture()
{
    QPixmap pixmap = blank(96, 96);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF sign{QPointF(48, 6), QPointF(90, 86), QPointF(6, 86)};
    p.setBrush(QColor(0xf5, 0xc2, 0x18));
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(sign);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPixelSize(44);
    p.setFont(font);
    p.drawText(QRectF(6, 28, 84, 56), Qt::AlignCenter, QStringLiteral("!"));
    return pixmap;
}

// Whatever the source captures must stay valid until another source replaces it; an empty function
// brings back MakerPicture.
void SetAboutPictureSource(std::function<QPixmap()> source)
{
    aboutSource() = std::move(source);
}

QPixmap AboutPicture()
{
    if (aboutSource()) {
        QPixmap picture = aboutSource()();
        // A source may have no picture yet; a null one falls through to the emblem.
        if (!picture.isNull())
            return picture;
    }
    return MakerPicture();
}
