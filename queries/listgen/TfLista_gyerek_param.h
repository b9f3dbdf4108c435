#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QLineEdit;
class QRadioButton;

// "Paraméterek": the orientation, the type (itemised or totals only) and the indent of the
// continuation lines of a list.
class TfLista_gyerek_param : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfLista_gyerek_param(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init(int listId);

private:
    WindowContext context_;
    int listId_ = 0;
    QRadioButton* rbAllo_;
    QRadioButton* rbFekvo_;
    QRadioButton* rbTeteles_;
    QRadioButton* rbOsszesen_;
    QLineEdit* eBal_;

    void bRendbenClick();
};
