// Stand-ins of the transfer files' procedures: the collection of a closed payroll month's tax and
// contribution payments, one transfer per tax type, for one bank.
#include "closing/procedures/transfer/TransferProcedures.h"

#include "closing/procedures/transfer/TaxPaymentLine.h"
#include "closing/transfer/TaxTypes.h"
#include "core/procedures/CoreProcedures.h"
#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QHash>

#include <cmath>

namespace database {

namespace {

using platform::ParamDirection;
using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

ProcParameter input(const char* name, ParamType type, int size = 0)
{
    return ProcParameter{QString::fromLatin1(name), type, ParamDirection::Input, size, {}};
}

// The dates arrive as the window's fields show them: "yyyy.MM.dd" (10 characters) or "yyyyMMdd" (8).
QDate dateParameter(const QString& text)
{
    const QString t = text.trimmed();
    return t.size() == 8 ? QDate::fromString(t, QStringLiteral("yyyyMMdd"))
                         : QDate::fromString(t, QStringLiteral("yyyy.MM.dd"));
}

// Whole forints rounded to hundreds, half up: the amount transferred for a tax type.
qint64 roundedToHundreds(qint64 amount)
{
    return (amount + 50) / 100 * 100;
}

QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

// The account as the window shows it: blocks of eight digits joined by hyphens.
QString shownAccount(const QString& digits)
{
    QStringList blocks;
    for (qsizetype i = 0; i < digits.size(); i += 8)
        blocks << digits.mid(i, 8);
    return blocks.join(QLatin1Char('-'));
}

// ZRK_Adonemutalas / ZRK_Adonemut_2012: the run @xbid of year @xbev, month @xbho and bank @xbbank.
// Each tax type of the settings window that takes part in the collection (its include flag is not
// 'E') and has closed pay items in the month gets one row: the sum of the month's closed items
// (fokifsz above 0) of the pay elements whose tax-type code (zrk_jt.adonemkod) is the type's code, as
// the exact amount (jogcim) and rounded to hundreds, half up, as the transferred amount (osszeg); its
// account and name from the settings. A header row (osszeg 0) leads and a totals row (ssz 999999,
// osszeg 0, the items' sum in its ready line) closes the run. Item rows carry szem_id 1 (the batch file
// writes rows above 0), the others 0. The month's amounts per tax kind go to zrk_adonemek as well.
void collectTaxPayments(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int runId = ctx.inInt(QStringLiteral("@xbid"));
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    const int bank = ctx.inInt(QStringLiteral("@xbbank"));

    Query sums(c,
               QStringLiteral("SELECT t.adonemkod, SUM(j.osszeg) FROM zrk_jogc j JOIN zrk_jt t ON t.jogcim = "
                              "j.jogcim WHERE j.ev = :ev AND j.honap = :ho AND j.fokifsz > 0 AND "
                              "t.adonemkod > 0 GROUP BY t.adonemkod"));
    sums.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    QHash<QString, qint64> amounts;
    for (sums.first(); !sums.eof(); sums.next())
        amounts.insert(QString::number(sums.field(0).asInt()), std::llround(sums.field(1).asFloat()));

    const InstanceSettings settings(c);
    TaxPaymentLine line;
    line.debitDate = dateParameter(ctx.inText(QStringLiteral("@xbdatum")));
    line.creditDate = dateParameter(ctx.inText(QStringLiteral("@xbdatum2")));
    line.taxNumber = settings.read(QStringLiteral("PWADO"));
    line.companyAccount = settings.read(QStringLiteral("PWMNB"));
    line.companyName = settings.read(QStringLiteral("PWHN"));
    line.year = year;
    line.month = month;
    const QString remittance = QStringLiteral("%1.%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));

    Query insert(
        c, QStringLiteral("INSERT INTO zrk_wotpugiro (id, ev, ho, bank, fokifsz, szem_id, jogcim, osszeg, "
                          "dij, ssz, partner, nev, bszam, bszam2, szoveg, szoveg2, szemely, szemelynev, "
                          "fttip) VALUES (:id, :ev, :ho, :bank, 0, :szem_id, :jogcim, :osszeg, 0, :ssz, "
                          ":partner, :nev, :bszam, :bszam2, :szoveg, :szoveg2, 0, :szemelynev, :fttip)"));
    const auto store = [&](int ssz, int personKey, qint64 exact, qint64 transferred, const QString& account) {
        insert.bind(QStringLiteral("id"), runId)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("bank"), bank)
            .bind(QStringLiteral("szem_id"), personKey)
            .bind(QStringLiteral("jogcim"), exact)
            .bind(QStringLiteral("osszeg"), transferred)
            .bind(QStringLiteral("ssz"), ssz)
            .bind(QStringLiteral("partner"), line.code)
            .bind(QStringLiteral("nev"), line.name)
            .bind(QStringLiteral("szemelynev"), line.name)
            .bind(QStringLiteral("bszam"), account)
            .bind(QStringLiteral("bszam2"), shownAccount(account))
            .bind(QStringLiteral("szoveg"),
                  line.code.isEmpty() ? QString() : line.code + QLatin1Char(' ') + remittance)
            .bind(QStringLiteral("szoveg2"), line.taxNumber)
            .bind(QStringLiteral("fttip"), line.text());
        insert.execSql();
    };

    line.kind = TaxPaymentLine::Header;
    line.name = QStringLiteral("Adónemek utalása");
    store(0, 0, 0, 0, QString());

    // The month's amounts per tax kind (zrk_adonemek: kerek transferred, havi exact) are the latest
    // collection's; the rows keep the other columns the returns read.
    Query clearMonth(c, QStringLiteral("UPDATE zrk_adonemek SET kerek = NULL, havi = NULL WHERE ev = :ev AND "
                                       "honap = :ho"));
    clearMonth.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).execSql();
    Query monthAmount(
        c, QStringLiteral("UPDATE zrk_adonemek SET kerek = :kerek, havi = :havi WHERE ev = :ev AND "
                          "honap = :ho AND akod = :akod"));
    Query newMonthAmount(
        c, QStringLiteral("INSERT INTO zrk_adonemek (ev, honap, akod, kerek, havi) VALUES (:ev, "
                          ":ho, :akod, :kerek, :havi)"));
    const auto keepMonthAmount = [&](const QString& code, qint64 rounded, qint64 exact) {
        for (Query* q : {&monthAmount, &newMonthAmount})
            q->bind(QStringLiteral("kerek"), rounded)
                .bind(QStringLiteral("havi"), exact)
                .bind(QStringLiteral("ev"), year)
                .bind(QStringLiteral("ho"), month)
                .bind(QStringLiteral("akod"), code);
        if (monthAmount.execSql() == 0)
            newMonthAmount.execSql();
    };

    int ssz = 0;
    qint64 exactTotal = 0;
    qint64 total = 0;
    for (const transfer::TaxTypeRow& type : transfer::TaxTypeRows()) {
        const qint64 exact = amounts.value(type.code);
        if (exact <= 0 || settings.read(type.includeKey) == QLatin1String("E"))
            continue;
        line.kind = TaxPaymentLine::Item;
        line.code = type.code;
        const QString name = settings.read(type.nameKey);
        line.name = name.isEmpty() ? type.designedLabel.trimmed() : name;
        line.account = digitsOnly(settings.read(type.accountKey));
        line.amount = roundedToHundreds(exact);
        store(++ssz, 1, exact, line.amount, line.account);
        keepMonthAmount(type.code, line.amount, exact);
        exactTotal += exact;
        total += line.amount;
    }

    line.kind = TaxPaymentLine::Totals;
    line.code.clear();
    line.account.clear();
    line.name = QStringLiteral("Összesen");
    line.amount = total;
    store(999999, 0, exactTotal, 0, QString());
}

} // namespace

void registerTransferProcedures(platform::ProcedureRegistry& registry)
{
    const QList<ProcParameter> collection{
        input("@xbid", ParamType::Integer),     input("@xbev", ParamType::Integer),
        input("@xbho", ParamType::Integer),     input("@xbbank", ParamType::Integer),
        input("@xbdatum", ParamType::Text, 10), input("@xbdatum2", ParamType::Text, 10)};
    registry.add({QStringLiteral("ZRK_Adonemutalas"), collection, &collectTaxPayments});
    registry.add({QStringLiteral("ZRK_Adonemut_2012"), collection, &collectTaxPayments});
}

} // namespace database
