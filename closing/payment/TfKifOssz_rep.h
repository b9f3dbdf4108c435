#pragma once

#include "closing/payment/PaymentDocuments.h"
#include "core/ui/WindowContext.h"

#include <QWidget>

// The payment summary printer, a holder window that is never shown: previews the summary of a work list
// that ZRK_kifossz filled.
class TfKifOssz_rep : public QWidget, public closing::PaymentSummaryPrinter {
    Q_OBJECT
public:
    explicit TfKifOssz_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Opens the preview (not modal); printing and export are done from there.
    void PrintSummary(int listId) override;

private:
    WindowContext context_;
};
