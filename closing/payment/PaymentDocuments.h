#pragma once

#include "core/ui/WindowContext.h"

#include <QChar>
#include <QString>

// The printers of the payment documents, as the batch runner and the payment lists window call them.
// Each printer is a window of the start-up list that implements its interface; a caller finds it by the
// window's class name with findPaymentPrinter and calls nothing when the window is not there. Every
// print operation takes the id of a work list that a procedure has just filled and returns when the
// preview closes.
namespace closing {

// TfKiflis_rep: the pay slips, one page per person.
class PayslipPrinter {
public:
    virtual ~PayslipPrinter() = default;
    virtual void PrintPayslips(int listId) = 0;
};

// TfKifOssz_rep: the payment summary.
class PaymentSummaryPrinter {
public:
    virtual ~PaymentSummaryPrinter() = default;
    virtual void PrintSummary(int listId) = 0;
};

// TfAlairolista_rep: 'A' signature list, 'C' cash denomination list, 'S' leave analytics; any other
// letter prints nothing.
class PaymentListPrinter {
public:
    virtual ~PaymentListPrinter() = default;
    virtual void PrintList(int listId, QChar letter) = 0;
};

// TfBerkarton_rep: the yearly pay and tax card; the list id names the card's header row.
class PayCardPrinter {
public:
    virtual ~PayCardPrinter() = default;
    virtual void PrintPayCard(int listId) = 0;
};

inline const QString PayslipPrinterWindow = QStringLiteral("TfKiflis_rep");
inline const QString PaymentSummaryPrinterWindow = QStringLiteral("TfKifOssz_rep");
inline const QString PaymentListPrinterWindow = QStringLiteral("TfAlairolista_rep");
inline const QString PayCardPrinterWindow = QStringLiteral("TfBerkarton_rep");

// The printer of that interface among the start-up windows, or nullptr when the window is missing or
// does not print that document.
template <class Printer> Printer* findPaymentPrinter(const WindowContext& context, const QString& windowName)
{
    return dynamic_cast<Printer*>(context.findWindow(windowName));
}

} // namespace closing
