#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QHash>

class QLineEdit;

// "Pótlékok": percentages and names of the overtime categories I..IX and of the working-time frame,
// and of the shift-allowance categories I..IX and the one for absence pay. Each field is named "e"
// followed by its settings key (ePWTULO1, ePWTULO1N, ..., ePWMUPO10N). "Rendben" stores every field
// and closes; "Mégsem" closes.
class TfTelepitTulora : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTelepitTulora(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and reads the 40 keys into their fields.
    void Init();

private:
    WindowContext context_;
    QHash<QString, QLineEdit*> fields_;

    void save();
};
