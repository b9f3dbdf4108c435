#pragma once

#include <QString>

class TDataModule1;

// " * instance * user * yyyy.mm": the tail of every window title and the main window's caption. The
// instance and the user come from the session, the current period from the data module's settings
// (blank without a data module or when they cannot be read).
QString SessionCaption(TDataModule1* dataModule);
