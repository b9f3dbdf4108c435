#pragma once

#include "closing/payment/PaymentDocuments.h"
#include "core/ui/WindowContext.h"

#include <QChar>
#include <QWidget>

// The printer of the signature list ('A'), the cash denomination list ('C') and the leave analytics
// ('S'), a holder window that is never shown.
class TfAlairolista_rep : public QWidget, public closing::PaymentListPrinter {
    Q_OBJECT
public:
    explicit TfAlairolista_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Opens the preview of the work list in the letter's layout (not modal); another letter prints
    // nothing.
    void PrintList(int listId, QChar letter) override;

private:
    WindowContext context_;
};
