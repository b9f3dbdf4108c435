#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QLabel;
class QLineEdit;

namespace platform {
class AcceptPanel;
}

// "Szűrés megadása": filters the person record's list by three ranges (personnel number,
// organisational unit, payment place). The start-up creates it; nothing in the program shows it. Its
// "Rendben" puts the ranges, as a condition with bound values, in place of the list's filter.
class TfSztszures : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfSztszures(const WindowContext& context = {}, QWidget* parent = nullptr);

    // The activation: the smallest and largest values in use, every end valid.
    void fillBounds();
    // "Rendben": the record window's list filtered by the ranges.
    void accept();
    bool acceptShown() const;

protected:
    void windowShown() override;

private:
    WindowContext context_;
    QLineEdit* fields_[6] = {}; // low and high of person, unit, payment place
    QLabel* names_[6] = {};
    bool valid_[6] = {};
    platform::AcceptPanel* panel_ = nullptr;

    void fieldChanged(int index);
    void updatePanel();
};
