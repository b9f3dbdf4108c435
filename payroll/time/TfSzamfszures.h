#pragma once

#include "core/query/Condition.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

// "Szűrés megadása": the range filter of the workbench's person list by personnel number,
// organisational unit and pay point. Each field shows the name of its one match; "OK" appears only
// while all six are valid and no range is reversed. Modal; cannot be resized.
class TfSzamfszures : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfSzamfszures(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Fills the fields with the lowest and highest values of the persons.
    void Init();
    // The condition chosen with "OK" (none after "Cancel" or closing).
    const std::optional<query::Condition>& chosen() const { return chosen_; }

private:
    WindowContext context_;
    QList<QLineEdit*> fields_;
    QList<QLabel*> names_;
    QList<std::optional<QString>> matches_;
    QWidget* panel_;
    std::optional<query::Condition> chosen_;

    void check(int field);
    QList<QString> texts() const;
};
