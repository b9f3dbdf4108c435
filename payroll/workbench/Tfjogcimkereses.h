#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/workbench/PayItems.h"
#include "platform/ui/TaskWindow.h"

class QPushButton;
class QTableWidget;

// "Keresés": the pay-element search of the pay-item dialog. It lists the pay elements ("Jogcímtörzs")
// that the person has no open item of in the period and run; a double click or "Rendben" takes the
// current element, "Mégsem" (the default and the cancel button) takes none.
class Tfjogcimkereses : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit Tfjogcimkereses(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init(int personId, payroll::Run run, int year, int month);
    // The chosen pay element code, 0 when none.
    int Chosen() const { return chosen_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    WindowContext context_;
    int chosen_ = 0;
    QTableWidget* grid_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;

    void choose();
};
