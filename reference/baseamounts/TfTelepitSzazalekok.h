#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QHash>

class QLineEdit;

// "Járulék százalékok lehetséges értékei": the rates that the person record accepts for twelve
// contributions, each a list separated by ';' (fields named "e" followed by the key; they take only
// digits, '.', ',' and ';'). "Rendben" writes them and closes; "Mégsem" closes.
class TfTelepitSzazalekok : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTelepitSzazalekok(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();

private:
    WindowContext context_;
    QHash<QString, QLineEdit*> fields_;

    void save();
};
