#include "closing/ClosingRegistration.h"

#include "closing/admin/TfZarmegtek.h"
#include "closing/checks/TfBankszamos.h"
#include "closing/checks/TfBankszamos_rep.h"
#include "closing/demo/ClosingDemoRows.h"
#include "closing/launcher/TfLista1.h"
#include "closing/launcher/TfLista2.h"
#include "closing/payment/TfAlairolista_rep.h"
#include "closing/payment/TfBerkarton_rep.h"
#include "closing/payment/TfKifOssz_rep.h"
#include "closing/payment/TfKiflis.h"
#include "closing/payment/TfKiflis_rep.h"
#include "closing/pensionfund/TfMnypfelad.h"
#include "closing/pensionfund/TfMnypfelad_file.h"
#include "closing/pensionfund/TfMnypfelad_rep.h"
#include "closing/pensionfund/TfMnyptagok.h"
#include "closing/procedures/ClosingProcedures.h"
#include "closing/procedures/launcher/LauncherProcedures.h"
#include "closing/procedures/payment/PaymentListProcedures.h"
#include "closing/procedures/run/RunProcedures.h"
#include "closing/procedures/transfer/TransferProcedures.h"
#include "closing/procedures/transfer/TransferRunProcedure.h"
#include "closing/run/TfHozar.h"
#include "closing/run/TfKifzar.h"
#include "closing/run/TfKifzar_tarolt.h"
#include "closing/transfer/TfAdonemutalas.h"
#include "closing/transfer/TfBeallitapehbankszamlaszamok.h"
#include "closing/transfer/TfOtpgiro.h"
#include "closing/transfer/TfOtpgiro_file.h"
#include "core/registry/ProgramRegistry.h"

void RegisterClosing(ProgramRegistry& registry)
{
    // Private pension fund return, its printer and file window, and the fund member lists.
    registry.addWindow<TfMnypfelad>();
    registry.addWindow<TfMnypfelad_rep>();
    registry.addWindow<TfMnypfelad_file>();
    registry.addWindow<TfMnyptagok>();
    registry.addMenuTarget<TfMnypfelad>(
        [](TfMnypfelad& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfMnyptagok>(
        [](TfMnyptagok& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });

    // Transfer files and the tax-type account settings.
    registry.addWindow<TfOtpgiro_file>();
    registry.addWindow<TfOtpgiro>();
    registry.addMenuTarget<TfOtpgiro>(
        [](TfOtpgiro& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });
    registry.addWindow<TfBeallitapehbankszamlaszamok>();
    registry.addMenuTarget<TfBeallitapehbankszamlaszamok>(
        [](TfBeallitapehbankszamlaszamok& window, const mainmenu::SetUpCall&) { window.Init(); });
    // The tax payments by tax type.
    registry.addWindow<TfAdonemutalas>();
    registry.addMenuTarget<TfAdonemutalas>(
        [](TfAdonemutalas& window, const mainmenu::SetUpCall&) { window.Init(); });

    // The payment closings, the month closing and the batch runner that both hand their persons to.
    registry.addWindow<TfKifzarA>();
    registry.addWindow<TfKifzarB>();
    registry.addWindow<TfHozar>();
    registry.addWindow<TfKifzar_tarolt>();
    registry.addMenuTarget<TfKifzarA>([](TfKifzarA& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfKifzarB>([](TfKifzarB& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfHozar>(
        [](TfHozar& window, const mainmenu::SetUpCall& call) { window.Init(call.text); });
    registry.addMenuTarget<TfKifzar_tarolt>(
        [](TfKifzar_tarolt& window, const mainmenu::SetUpCall& call) { window.Init(call.text); });
    registry.addHandOff<BatchRunner, TfKifzar_tarolt>();
    // The closings administration: corrections of closed payouts and the step back ('M' and 'V').
    registry.addWindow<TfZarmegtek>();
    registry.addMenuTarget<TfZarmegtek>(
        [](TfZarmegtek& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });
    // The printers of the payment documents.
    registry.addWindow<TfKiflis_rep>();
    registry.addWindow<TfKifOssz_rep>();
    registry.addWindow<TfAlairolista_rep>();
    registry.addWindow<TfBerkarton_rep>();

    // The payment lists window and its percentages dialog.
    registry.addWindow<TfKiflis>();
    registry.addWindow<TfKiflisSzazBeker>();
    registry.addMenuTarget<TfKiflis>(
        [](TfKiflis& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });

    // The bank-account check list and its printer.
    registry.addWindow<TfBankszamos>();
    registry.addWindow<TfBankszamos_rep>();
    registry.addMenuTarget<TfBankszamos>(
        [](TfBankszamos& window, const mainmenu::SetUpCall&) { window.Init(); });
    // The employee-range launcher, opened with a mode letter by its menu entries.
    registry.addWindow<TfLista1>();
    registry.addMenuTarget<TfLista1>(
        [](TfLista1& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });
    registry.addWindow<TfLista2>();
    registry.addMenuTarget<TfLista2>(
        [](TfLista2& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });

    // Stored-procedure stand-ins.
    database::registerClosingProcedures(registry.procedures());
    database::registerTransferProcedures(registry.procedures());
    database::registerClosingRunProcedures(registry.procedures());
    database::registerTransferRunProcedure(registry.procedures());
    database::registerPaymentListProcedures(registry.procedures());
    database::registerLauncherProcedures(registry.procedures());

    // Demo rows, with their places among the other subsystems' parts.
    using namespace demo::seeds;
    registry.addDemoRows(250, instanceRows(seedClosingDemo));
    registry.addDemoRows(270, instanceRows(seedTransferDemo));
    registry.addDemoRows(290, instanceRows(seedRunDemo));
    registry.addDemoRows(300, instanceRows(seedClosingAdminDemo));
    registry.addDemoRows(350, instanceRows(seedLauncherDemo));
}
