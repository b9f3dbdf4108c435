#pragma once

#include <QPixmap>

#include <functional>

// The pictures of the small core windows, drawn in code.

// The maker's emblem: the About box shows it unless the main window gives its own picture.
QPixmap MakerPicture();
// The sign of a function that is still being developed (the placeholder window).
QPixmap UnderConstructionPicture();

// Where the About box copies its picture from when it is activated (the main window sets it to its own
// picture); MakerPicture until then.
void SetAboutPictureSource(std::function<QPixmap()> source);
QPixmap AboutPicture();
