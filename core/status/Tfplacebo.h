#pragma once

#include "platform/ui/TaskWindow.h"

// "Fejlesztés alatt": stands in for the menu functions that are not available yet. Any of its three
// buttons closes it.
class Tfplacebo : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit Tfplacebo(QWidget* parent = nullptr);

    // Counts the window as open; the caller then shows it.
    void Init();

protected:
    void windowShown() override;
};
