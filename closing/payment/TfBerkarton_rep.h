#pragma once

#include "closing/payment/PaymentDocuments.h"
#include "core/ui/WindowContext.h"

#include <QWidget>

// The yearly pay and tax card printer, a holder window that is never shown: previews one card per person
// of the data list that the header row `listId` names.
class TfBerkarton_rep : public QWidget, public closing::PayCardPrinter {
    Q_OBJECT
public:
    explicit TfBerkarton_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Opens the preview (not modal); printing and export are done from there.
    void PrintPayCard(int listId) override;

private:
    WindowContext context_;
};
