#include "closing/demo/ClosingDemoRows.h"
#include "closing/transfer/TaxTypes.h"
#include "core/demo/DemoSeeds.h"
#include "core/text/BankAccount.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>

using platform::Query;

namespace demo::seeds {

namespace {

// The id of the prepared transfer run; demo ids stay below the id sequence's first value.
constexpr int TransferRunId = 950;

// A demo account of the tax authority for a tax type: "10032000" and "0<code>000", each block with its
// check digit, so that the settings window's check accepts it.
QString demoTaxAccount(const QString& code)
{
    const QString first = QStringLiteral("1003200");
    const QString second = QStringLiteral("0") + code + QStringLiteral("000");
    return first + QString::number(bankaccount::checkDigit(first)) + second.left(7) +
           QString::number(bankaccount::checkDigit(second.left(7)));
}

// A settings row with a key built at run time.
struct KeyedSetting {
    QString key;
    QString value;
    int length;
};

// Settings rows: keys that come with the database get their value, the others are added.
void storeSettings(platform::Connection& db, const QList<KeyedSetting>& settings, int firstId)
{
    QSet<QString> existing;
    Query rows(db, QStringLiteral("SELECT nev FROM zrk_puy"));
    rows.open();
    for (; !rows.eof(); rows.next())
        existing.insert(rows.field(QStringLiteral("nev")).asString().trimmed());
    QList<QVariantList> updates;
    QList<QVariantList> inserts;
    int id = firstId;
    for (const KeyedSetting& s : settings) {
        if (existing.contains(s.key))
            updates.append({s.key, s.value});
        else
            inserts.append({id++, s.key, QStringLiteral("C"), s.value, s.length});
    }
    insertRows(db, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE nev = :nev"), updates,
               {QStringLiteral("nev"), QStringLiteral("kod")});
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, :nev, :tipus, :kod, :hossz)"),
        inserts,
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"), QStringLiteral("kod"),
         QStringLiteral("hossz")});
}

} // namespace

// Transfers: the bank-file settings, a prepared transfer run of the three demo persons' net pay of the
// current period to their own accounts (the rows the transfer run's procedure leaves, with its
// parameter row), and the tax-type account settings with every account and name, two tax types left
// out of the collection.
void seedTransferDemo(platform::Connection& db)
{
    QList<KeyedSetting> settings{
        {QStringLiteral("PWOTPFILE"), QStringLiteral("./banki_feladas.cat"), 255},
        {QStringLiteral("PWLI_BANK_UZEMKOD"), QStringLiteral("0001"), 4},
        {QStringLiteral("PWLI_BANK_JOGCIM"), QStringLiteral("MUN"), 3},
        {QStringLiteral("PWLI_BANK_BB_UGYFEL"), QStringLiteral("Demo Kft. Budapest"), 32},
        {QStringLiteral("PWLI_BANK_BB_ELOTAG"), QStringLiteral("./"), 60},
        {QStringLiteral("PWLI_BANK_KODKONVERZ"), QStringLiteral("N"), 1},
        {QStringLiteral("PWLI_BANK_P_FELADO_A"), QStringLiteral("12345678"), 8},
        {QStringLiteral("PWLI_BANK_P_FELADO"), QStringLiteral("1"), 1},
        {QStringLiteral("PWLI_BANK_P_BIZONYL"), QStringLiteral("81"), 2},
        {QStringLiteral("PWLI_BANK_P_FJEGYZEK"), QStringLiteral("0"), 1},
        {QStringLiteral("PWLI_BANK_NAPJA"), QStringLiteral("1"), 2},
        {QStringLiteral("PWE145_KELL"), QStringLiteral("E"), 1},
        {QStringLiteral("PWE186_KELL"), QStringLiteral("E"), 1},
    };
    for (const transfer::TaxTypeRow& row : transfer::TaxTypeRows()) {
        settings.append({row.accountKey, demoTaxAccount(row.accountKey.mid(3)), 32});
        settings.append({row.nameKey, row.designedLabel.trimmed(), 80});
    }
    storeSettings(db, settings, 900);

    // The run: one item per person (own account, target 1), the totals row and the parameter row
    // (daily number 1, debit and credit date early in the next month).
    const QString remittance =
        QStringLiteral("Munkabér %1.%2").arg(PeriodYear).arg(PeriodMonth, 2, 10, QLatin1Char('0'));
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_wotpugiro (id, ev, ho, bank, fokifsz, szem_id, jogcim, osszeg, dij, ssz, "
                   "partner, nev, acimi, acimv, acimu, bszam, szoveg, szemely, szemelynev) "
                   "SELECT :run, :ev, :ho, u.bank, 1, k.szem_id, 950, :osszeg, 0, :ssz, '1', u.nev, u.acimi, "
                   "u.acimv, u.acimu, u.bszam, :szoveg, k.szemely, k.nev FROM zrk_kszt k "
                   "JOIN zrk_utalas u ON u.szem_id = k.szem_id AND u.kod = 1 WHERE k.szem_id = :szem_id"),
               {{TransferRunId, PeriodYear, PeriodMonth, 406980LL, 1, remittance, 1},
                {TransferRunId, PeriodYear, PeriodMonth, 331170LL, 2, remittance, 2},
                {TransferRunId, PeriodYear, PeriodMonth, 468825LL, 3, remittance, 3}},
               {QStringLiteral("run"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("osszeg"),
                QStringLiteral("ssz"), QStringLiteral("szoveg"), QStringLiteral("szem_id")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_wotpugiro (id, ev, ho, bank, szem_id, jogcim, osszeg, dij, ssz) "
                       "VALUES (:run, :ev, :ho, 1, 0, 99999, :osszeg, 0, 4)"),
        {{TransferRunId, PeriodYear, PeriodMonth, 406980LL + 331170LL + 468825LL}},
        {QStringLiteral("run"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("osszeg")});
    const QDate debit = QDate(PeriodYear, PeriodMonth, 1).addMonths(1).addDays(3);
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_wlist (id, k1, dat1, dat2) VALUES (:run, 1, :dat1, :dat2)"),
               {{TransferRunId, QDateTime(debit, QTime(0, 0)), QDateTime(debit.addDays(1), QTime(0, 0))}},
               {QStringLiteral("run"), QStringLiteral("dat1"), QStringLiteral("dat2")});
}

} // namespace demo::seeds
