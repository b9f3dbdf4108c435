#pragma once

#include <QPixmap>

// The product picture of the main window (the About box shows it too), drawn in code.
QPixmap ProductPicture();
