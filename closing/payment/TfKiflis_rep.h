#pragma once

#include "closing/payment/PaymentDocuments.h"
#include "core/ui/WindowContext.h"

#include <QWidget>

// The payslip printer, a holder window that is never shown: previews the payslips of a work list that
// ZRK_hkegy filled, in the layout that the settings and the longest payslip choose.
class TfKiflis_rep : public QWidget, public closing::PayslipPrinter {
    Q_OBJECT
public:
    explicit TfKiflis_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Opens the preview (not modal); printing and export are done from there.
    void PrintPayslips(int listId) override;

private:
    WindowContext context_;
};
