/*
 * Turns a person's open orders into fixed-width text lines and stores them as rows, replacing the
 * lines of the previous run. rebuild reads each order into an Order, linesOf formats it, and every
 * resulting line becomes one insert. Deletion and inserts share a transaction that is committed
 * after the last line.
 */
#include "returns/leaver/DebtLines.h"

#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

namespace {

const int lineWidth = 80;

} // namespace

DebtLines::DebtLines(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

// Works on the given texts alone, without the database. The position of a line in the list
// matters, since rebuild stores it as the line number.
QStringList DebtLines::linesOf(const Order& o)
{
    // Pads on the left so that amounts line up: "1234" in width 7 becomes three blanks and the
    // digits. A longer text is not shortened and pushes the rest of the line to the right.
    const auto right = [](const QString& text, int width) {
        return text.rightJustified(width, QLatin1Char(' '));
    };
    QStringList lines{
        QStringLiteral("Határozat kiadó: ") + o.issuer.trimmed() + QStringLiteral("; Hat. szám: ") +
            o.decision.trimmed(),
        QStringLiteral("Kedvezményezett: ") + o.payee,
        QStringLiteral("Teljes összeg: ") + right(o.total, 7) + QStringLiteral("Ft; Havi min.: ") +
            right(o.minimum, 7) + QStringLiteral("Ft  %: ") + right(QString::number(o.rate, 'f', 2), 5) +
            QStringLiteral(" Eddig levont: ") + right(o.paid, 7),
        QStringLiteral("Kedv bankszámlaszáma: ") + o.account,
        QStringLiteral("Címe: ") + o.postcode + QStringLiteral(", ") + o.town + QStringLiteral(" ") +
            o.street,
        QString(23, QLatin1Char('~')) + QLatin1Char(' '),
    };
    // The cut applies to the finished line, label included. The payee label takes 17 characters,
    // which leaves 63 for the name.
    for (QString& line : lines)
        line = line.left(lineWidth);
    return lines;
}

// Can be repeated at will, because the earlier generated lines are removed first. With no open
// order it only deletes and returns 0; with two it returns 12.
int DebtLines::rebuild(int personId)
{
    platform::TransactionGuard transaction(db_);
    // A filled `kodch` is what marks a line as generated, so this condition is what spares the
    // typed description. The type is compared in upper case and therefore also finds the 'Ki41'
    // spelling that the insert below writes.
    platform::Query remove(
        db_, QStringLiteral("DELETE FROM zrk_kszt3 WHERE szem_id = :p AND UPPER(tipus) = 'KI41' "
                            "AND kodch IS NOT NULL"));
    remove.bind(QStringLiteral("p"), personId).execSql();

    // A null amount or repayment counts as 0: an order of 50000 with no repayment recorded is
    // taken, one with 50000 repaid is not. The ordering by payee code and then order id keeps the
    // sequence of orders the same from run to run.
    platform::Query orders(
        db_,
        QStringLiteral("SELECT u.kod, b.hat_kiado, b.hat_szam, u.nev, u.bszam, u.acimi, u.acimv, u.acimu, "
                       "b.osszeg, b.also, b.szazalek, b.torlesztve FROM zrk_bvmtk b JOIN zrk_utalas u ON "
                       "u.id = b.utalas_id AND u.szem_id = b.szem_id WHERE b.szem_id = :p AND b.ab = 2 "
                       "AND COALESCE(b.osszeg, 0) - COALESCE(b.torlesztve, 0) <> 0 ORDER BY u.kod, b.id"));
    orders.bind(QStringLiteral("p"), personId).open();
    platform::Query insert(db_,
                           QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch, kodch3) "
                                          "VALUES (:id, :p, 'Ki41', :kod, :line, :text)"));
    int written = 0;
    for (orders.first(); !orders.eof(); orders.next()) {
        Order o;
        o.issuer = orders.field(1).asString();
        o.decision = orders.field(2).asString();
        o.payee = orders.field(3).asString().trimmed();
        o.account = orders.field(4).asString().trimmed();
        o.postcode = orders.field(5).asString().trimmed();
        o.town = orders.field(6).asString().trimmed();
        o.street = orders.field(7).asString().trimmed();
        // Null amounts are turned into 0 before formatting, so that the line shows a number and
        // not a gap.
        o.total = platform::PlainNumberText(orders.field(8).isNull() ? QVariant(0) : orders.field(8).value());
        o.minimum =
            platform::PlainNumberText(orders.field(9).isNull() ? QVariant(0) : orders.field(9).value());
        o.rate = orders.field(10).asFloat();
        o.paid =
            platform::PlainNumberText(orders.field(11).isNull() ? QVariant(0) : orders.field(11).value());
        const QStringList lines = linesOf(o);
        for (int i = 0; i < lines.size(); ++i) {
            // The prepared insert is reused for every line, so all five parameters are bound anew
            // each time. Each line takes its own id from nextId_, while `kod` is the same for all
            // lines of an order.
            insert.bind(QStringLiteral("id"), nextId_())
                .bind(QStringLiteral("p"), personId)
                .bind(QStringLiteral("kod"), orders.field(0).asInt())
                .bind(QStringLiteral("line"), QString::number(i + 1))
                .bind(QStringLiteral("text"), lines.at(i))
                .execSql();
            ++written;
        }
    }
    transaction.commit();
    return written;
}
