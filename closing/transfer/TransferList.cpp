#include "closing/transfer/TransferList.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <algorithm>

namespace transfer {

namespace {

using platform::Query;

// Column widths of the fixed-pitch lines: person, name, amount, account, payee (two blanks before the
// payee keep the account and the payee apart in a spreadsheet).
constexpr int PersonWidth = 8;
constexpr int NameWidth = 22;
constexpr int AmountWidth = 12;
constexpr int AccountWidth = 24;
constexpr int PayeeWidth = 22;

QString cell(const QString& text, int width)
{
    return text.trimmed().left(width).leftJustified(width);
}

// A whole amount with its thousands separated by a blank: "1 234 500".
QString grouped(qint64 amount)
{
    QString digits = QString::number(amount);
    for (qsizetype i = digits.size() - 3; i > (amount < 0 ? 1 : 0); i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return digits;
}

QString line(const QString& person, const QString& name, const QString& amount, const QString& account,
             const QString& payee)
{
    QString text = cell(person, PersonWidth) + QLatin1Char(' ') + cell(name, NameWidth) + QLatin1Char(' ') +
                   amount.left(AmountWidth).rightJustified(AmountWidth) + QStringLiteral("  ") +
                   cell(account, AccountWidth) + QStringLiteral("  ") + cell(payee, PayeeWidth);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// A text in pieces of at most width characters, broken between words where it can be.
QStringList pieces(const QString& text, int width)
{
    QStringList result;
    QString rest = text.simplified();
    while (rest.size() > width) {
        qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
        if (cut <= 0)
            cut = width;
        result << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    result << rest;
    return result;
}

// One transfer: a name or payee longer than its column goes on in the same column on the lines
// below, so every line keeps the columns and the printed list shows the whole name.
QStringList transferLines(const QString& person, const QString& name, const QString& amount,
                          const QString& account, const QString& payee)
{
    const QStringList names = pieces(name, NameWidth);
    const QStringList payees = pieces(payee, PayeeWidth);
    QStringList result{line(person, names.first(), amount, account, payees.first())};
    for (qsizetype i = 1; i < std::max(names.size(), payees.size()); ++i)
        result << line(QString(), names.value(i), QString(), QString(), payees.value(i));
    return result;
}

void layoutRow(platform::Connection& db, int runId, int ssz, int block, const QString& text, int style)
{
    Query q(db, QStringLiteral("INSERT INTO zrk_wlista1 (id, apa_id, ssz, lista, blokk1, blokk2, oszlop1, "
                               "oszlop2, fontstyle1, fontsize1, fontstyle2, fontsize2) VALUES (:id, 1, :ssz, "
                               ":lista, :blokk, 0, '', '', :stilus, 0, :stilus2, 0)"));
    q.bind(QStringLiteral("id"), runId)
        .bind(QStringLiteral("ssz"), ssz)
        .bind(QStringLiteral("lista"), text)
        .bind(QStringLiteral("blokk"), block)
        .bind(QStringLiteral("stilus"), style)
        .bind(QStringLiteral("stilus2"), style);
    q.execSql();
}

} // namespace

QString TransferList::headings()
{
    return line(QStringLiteral("Dolgozó"), QStringLiteral("Név"), QStringLiteral("Összeg"),
                QStringLiteral("Bankszámlaszám"), QStringLiteral("Kedvezményezett"));
}

QStringList TransferList::lines(int runId) const
{
    Query q(db_, QStringLiteral("SELECT szemely, szemelynev, osszeg, bszam, nev FROM zrk_wotpugiro "
                                "WHERE id = :id AND szem_id > 0 ORDER BY ssz"));
    q.bind(QStringLiteral("id"), runId).open();
    QStringList result;
    qint64 total = 0;
    for (q.first(); !q.eof(); q.next()) {
        const qint64 amount = q.field(2).asInt64();
        total += amount;
        result << transferLines(q.field(0).isNull() ? QString() : QString::number(q.field(0).asInt64()),
                                q.field(1).asString(), grouped(amount), q.field(3).asString(),
                                q.field(4).asString());
    }
    result << QString() << QStringLiteral("------  V É G E   ------")
           << QStringLiteral("Összesen : ") + grouped(total);
    return result;
}

void TransferList::write(int runId, const QString& bankText) const
{
    const QStringList body = lines(runId);
    platform::TransactionGuard transaction(db_);
    Query clear(db_, QStringLiteral("DELETE FROM zrk_wlista1 WHERE id = :id"));
    clear.bind(QStringLiteral("id"), runId).execSql();
    layoutRow(db_, runId, 1, 0, QStringLiteral("Banki utalás: ") + bankText.trimmed(), 1);
    layoutRow(db_, runId, 2, 1, headings(), 1);
    int ssz = 2;
    for (const QString& text : body)
        layoutRow(db_, runId, ++ssz, 10, text, 0);
    transaction.commit();
}

} // namespace transfer
