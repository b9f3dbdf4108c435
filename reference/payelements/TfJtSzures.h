#pragma once

#include "core/ui/WindowContext.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
namespace platform {
class AcceptPanel;
}

// "Szűrés megadása": narrows the pay-element master's list to a range of codes. Each field shows the
// name of the element it names; "Rendben" shows only while both fields name an element and the range
// is not reversed, and hands the range to the master window.
class TfJtSzures : public QDialog {
    Q_OBJECT
public:
    explicit TfJtSzures(const WindowContext& context = {}, QWidget* parent = nullptr);

    // What "Rendben" does with the range (the master window filters its list).
    void setApply(std::function<void(int from, int to)> apply) { apply_ = std::move(apply); }
    // Shows the accept panel only when both fields are valid and the range is not reversed.
    void UpdateOk();

protected:
    void showEvent(QShowEvent* event) override;

private:
    WindowContext context_;
    std::function<void(int, int)> apply_;
    bool fromValid_ = false;
    bool toValid_ = false;
    QLineEdit* ejogcimtol_;
    QLineEdit* ejogcimig_;
    QLabel* lJogcimtol_;
    QLabel* lJogcimig_;
    platform::AcceptPanel* panel_;

    void fieldChanged(QLineEdit* field, QLabel* label, bool& valid);
};
