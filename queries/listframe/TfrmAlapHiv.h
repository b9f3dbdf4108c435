#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QComboBox;
class TfraAlap;

// The host that tries the list-parameter frame out: a list of fifteen list codes and "Lista", which
// sets the frame up for the chosen code and takes its title as the window's caption.
class TfrmAlapHiv : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfrmAlapHiv(const WindowContext& context = {}, QWidget* parent = nullptr);

    void ListaClick();
    TfraAlap& frame() const { return *frame_; }

private:
    WindowContext context_;
    QComboBox* cbLista_;
    TfraAlap* frame_;
};
