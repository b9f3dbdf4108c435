#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/time/DayTexts.h"
#include "platform/ui/TaskWindow.h"

class QTableWidget;

// The day-array viewer: the eight texts of each of the 42 day cells of the "Időadatok" calendar, one
// row per cell, with a "V" beside the Sundays. Modal; cannot be resized.
class TfSzamfejtes_tomb : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfSzamfejtes_tomb(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init(const payroll::DayTexts& texts);

private:
    QTableWidget* grid_;
};
