/*
 * Builds the fixed settings and the run from which the format tests derive their cases. Each call
 * returns a new value, so a test can change it freely, and goldenRun takes its settings from
 * goldenSettings.
 */
#include "tests/closing_transfer/TransferSample.h"

namespace transfersample {

transfer::TransferSettings goldenSettings()
{
    transfer::TransferSettings s;
    s.otpFile = QStringLiteral("/tmp/feladas/banki.cat");
    // The hyphens matter: a generated file name uses only the eight digits before the first one.
    s.taxNumber = QStringLiteral("12345678-2-41");
    s.companyAccount = QStringLiteral("1177301660000000");
    s.companyName = QStringLiteral("Demo Kft.");
    s.serviceCode = QStringLiteral("AB");
    s.legalTitle = QStringLiteral("MUN");
    s.postalSenderId = QStringLiteral("1234567");
    s.postalPrintSender = QStringLiteral("1");
    s.postalVoucherType = QStringLiteral("81");
    s.postalSenderList = QStringLiteral("0");
    s.batchCustomer = QStringLiteral("Demo Kft. Budapest");
    s.batchPrefix = QStringLiteral("/tmp/feladas/bb_");
    s.codePage = QStringLiteral("1250");
    s.convertLetters = QStringLiteral("N");
    return s;
}

transfer::TransferRunData goldenRun()
{
    transfer::TransferRunData run;
    run.runId = 501;
    run.dailyNumber = 7;
    run.debitDate = QDate(2024, 6, 3);
    run.creditDate = QDate(2024, 6, 5);
    run.settings = goldenSettings();
    transfer::TransferItem a;
    a.ev = 2024;
    a.fokifsz = 7;
    a.osszeg = 4321;
    a.dij = 150;
    a.nev = QStringLiteral("Kovács Anna");
    a.acimi = QStringLiteral("1117");
    a.acimv = QStringLiteral("Budapest");
    a.acimu = QStringLiteral("Fehérvári út 12.");
    // This account has 16 digits and the second item's has 24, so both lengths go through every
    // format.
    a.bszam = QStringLiteral("1177301611111118");
    a.szoveg = QStringLiteral("Munkabér");
    a.szoveg2 = QStringLiteral("2024.03");
    a.szemely = QStringLiteral("12");
    a.szemelynev = QStringLiteral("Kovács Anna");
    transfer::TransferItem b;
    b.ev = 2024;
    b.fokifsz = 7;
    b.osszeg = 250000;
    b.dij = 320;
    // At 37 characters the payee is longer than the person's own name in szemelynev, so the two
    // fields cannot be mixed up unnoticed.
    b.nev = QStringLiteral("Őri Győző Árpád Ferenc Kristóf Zoltán");
    b.acimi = QStringLiteral("9021");
    b.acimv = QStringLiteral("Győr");
    b.acimu = QStringLiteral("Baross Gábor út 5.");
    b.bszam = QStringLiteral("117730162222222200000000");
    b.szoveg = QStringLiteral("ÚJ ÉVI");
    b.szemely = QStringLiteral("3");
    b.szemelynev = QStringLiteral("Őri Győző");
    run.items = {a, b};
    // Has to agree with the items: 2 + 1 = 3, then 4321 + 250000 = 254321, and 150 + 320 = 470.
    run.totals = {true, 3, 254321, 470};
    return run;
}

} // namespace transfersample
