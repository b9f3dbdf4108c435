#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <array>

class QLineEdit;
class QPushButton;

// The reconciliation list's settings: the three pay-element lists ("Járandóságok", "Adók, járulékok
// (kötelező levonások)", "Átutalások"), each typed as codes and commas or picked from the pay
// elements. "Rendben" writes them and closes; "Mégsem" closes without writing.
class TfEgyezteto_lista_beallitasi : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfEgyezteto_lista_beallitasi(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();
    // The box's ellipsis: appends the chosen pay element's code.
    void pickInto(int box);
    void btnOkClick();

private:
    WindowContext context_;
    std::array<QLineEdit*, 3> boxes_{};
    QPushButton* btnOk_;
    QPushButton* btnMegsem_;

    TDataModule1& dm();
};
