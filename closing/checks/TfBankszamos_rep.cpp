/*
 * Supplies the base printer with the function that builds this list's pages from a connection and
 * a list id.
 */
#include "closing/checks/TfBankszamos_rep.h"

#include "closing/checks/BankCheckReport.h"

TfBankszamos_rep::TfBankszamos_rep(const WindowContext& context, QWidget* parent)
    : ListPrinter(
          QStringLiteral("TfBankszamos_rep"), context,
          [](platform::Connection& db, int listId) { return closing::BankCheckReport::build(db, listId); },
          parent)
{
}
