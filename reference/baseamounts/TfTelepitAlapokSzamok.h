#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QHash>

class QLineEdit;

// "Számfejtési alapadatok": the payroll's four base amounts as free text, one field per key (named
// "e" followed by the key). "Rendben" writes them and closes; "Mégsem" closes.
class TfTelepitAlapokSzamok : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTelepitAlapokSzamok(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();

private:
    WindowContext context_;
    QHash<QString, QLineEdit*> fields_;

    void save();
};
