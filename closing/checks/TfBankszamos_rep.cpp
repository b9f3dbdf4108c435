#include "closing/checks/TfBankszamos_rep.h"

#include "closing/checks/BankCheckReport.h"

TfBankszamos_rep::TfBankszamos_rep(const WindowContext& context, QWidget* parent)
    : ListPrinter(
          QStringLiteral("TfBankszamos_rep"), context,
          [](TDataModule1& dm, int listId) { return closing::BankCheckReport::build(dm, listId); }, parent)
{
}
