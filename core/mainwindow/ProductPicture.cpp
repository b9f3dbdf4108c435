/*
 * Paints the picture in layers, gradient first, then translucent columns, then two lines of text,
 * since later drawing covers earlier.
 */
#include "core/mainwindow/ProductPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QPixmap ProductPicture()
{
    QPixmap pixmap(760, 460);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, pixmap.height());
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(1, QColor(0x0b, 0x26, 0x4a));
    p.fillRect(pixmap.rect(), sky);

    // A few rising columns: the figures of a payroll month.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // Each column stands on y = 400 and rises by its height: the first, at x = 430, starts at 400
    // - 90 = 310; the last, at 430 + 5 * 48 = 670, reaches up to 170.
    const int heights[] = {90, 140, 120, 190, 170, 230};
    for (int i = 0; i < 6; ++i)
        p.drawRoundedRect(QRectF(430 + i * 48, 400 - heights[i], 34, heights[i]), 4, 4);

    QFont title(QStringLiteral("Sans Serif"));
    title.setBold(true);
    title.setPixelSize(64);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(40, 90, 680, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kalinor Quvex"));
    QFont line(QStringLiteral("Sans Serif"));
    line.setPixelSize(24);
    p.setFont(line);
    p.setPen(QColor(0xd6, 0xe4, 0xf5));
    p.drawText(QRect(44, 180, 680, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Bérszámfejtés és munkaügy"));
    return pixmap;
}
