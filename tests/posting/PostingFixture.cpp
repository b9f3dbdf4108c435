/*
 * Fills the test database with a small month of payroll data and reads posting items back as text.
 * SetUp registers the posting procedures, runs the base class's SetUp and then stores persons, pay
 * elements, items and settings through small helpers. The helpers use the connection from dm(), so
 * they come after the base call. Tests built on this fixture change the data or start a posting
 * run, and their expected amounts rest on the figures chosen here.
 */
#include "tests/posting/PostingFixture.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "posting/procedures/PostingProcedures.h"

namespace testsupport {

void PostingFixture::SetUp()
{
    database::registerPostingProcedures(procedures);
    SessionFixture::SetUp();
    addPerson(1, QStringLiteral("Kovács Árpád"), QStringLiteral("K100"), QStringLiteral("P1"),
              QStringLiteral("Q1"));
    addPerson(2, QStringLiteral("Őri Tünde"), QStringLiteral("K200"), QStringLiteral("P2"), QString());
    addElement(100, QStringLiteral("Alapbér"), 1, true, false, true, QStringLiteral("541"),
               QStringLiteral("471"));
    addElement(7, QStringLiteral("Prémium"), 1, true, true, true, QStringLiteral("541"),
               QStringLiteral("471"));
    addElement(500, QStringLiteral("SZJA"), 2, false, false, true, QStringLiteral("471"),
               QStringLiteral("462"));
    addElement(600, QStringLiteral("Szakszervezeti tagdíj"), 2, false, false, false, QStringLiteral("471"),
               QStringLiteral("479"));
    // Element 100 is posted merged, so these two items become one of 300000 + 150000 = 450000.
    // With 10000 + 5001 from element 7 they make the 465001 stored as tbjalapn below; the open
    // item and the January one stay out of that sum.
    addItem(1, 1, 100, 2, QStringLiteral("300000"));
    addItem(2, 1, 100, 2, QStringLiteral("150000"));
    addItem(11, 1, 7, 2, QStringLiteral("10000"));
    addItem(12, 1, 7, 2, QStringLiteral("5001"));
    addItem(13, 1, 500, 2, QStringLiteral("67500"));
    addItem(14, 1, 600, 2, QStringLiteral("2500"));
    addItem(15, 1, 100, 2, QStringLiteral("9999"), 0); // still open
    addItem(16, 1, 100, 1, QStringLiteral("8888"));    // January
    // PX is the item's own dimension 3 and wins over the person's P2; an item without one falls
    // back to the person's value.
    addItem(21, 2, 100, 2, QStringLiteral("400000"), 3, QStringLiteral("PX"));
    addItem(22, 2, 500, 2, QStringLiteral("60000"));
    // The month's tax of the first person, one forint above the sum of the items' taxes.
    instanceSql(QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, ver, tbjalapn, tbjlevn) "
                               "VALUES (501, 1, 2024, 2, 1, 465001, 60451)"));
    // The ten places of a SOR value stand for account classes 0 to 9. Dimension 2 applies to class
    // 5 and dimension 3 to classes 4 and 5, so the tax item's debit 471 carries P1 but no cost
    // centre. PWDIM4 switches dimension 4 off although its row allows every class.
    setting(QStringLiteral("PWDIM2"), QStringLiteral("I"));
    setting(QStringLiteral("PWDIM2SOR"), QStringLiteral("NNNNNINNNN"));
    setting(QStringLiteral("PWDIM3"), QStringLiteral("I"));
    setting(QStringLiteral("PWDIM3SOR"), QStringLiteral("NNNNIINNNN"));
    setting(QStringLiteral("PWDIM4"), QStringLiteral("N"));
    setting(QStringLiteral("PWDIM4SOR"), QStringLiteral("IIIIIIIIII"));
    setting(QStringLiteral("PWNYJT"), QStringLiteral("561"));
    setting(QStringLiteral("PWNYJK"), QStringLiteral("4732"));
    setting(QStringLiteral("PWNYJ3"), QStringLiteral("N"));
}

void PostingFixture::addPerson(int id, const QString& name, const QString& costCentre, const QString& d3,
                               const QString& d4)
{
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, kolts, d3, d4) "
                                     "VALUES (:id, :szemely, :nev, :kolts, :d3, :d4)"));
    // Empty text is stored as null, not as an empty string, as for the second person's d4.
    const auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("szemely"), id)
        .bind(QStringLiteral("nev"), name)
        .bind(QStringLiteral("kolts"), orNull(costCentre))
        .bind(QStringLiteral("d3"), orNull(d3))
        .bind(QStringLiteral("d4"), orNull(d4))
        .execSql();
}

void PostingFixture::addElement(int code, const QString& name, int kind, bool inTaxBase, bool itemised,
                                bool posted, const QString& debit, const QString& credit)
{
    QString dio = QStringLiteral("IIIIIN") + (inTaxBase ? QLatin1Char('I') : QLatin1Char('N')) +
                  QStringLiteral("IIIIIIIIII") + QStringLiteral("__") +
                  (itemised ? QLatin1Char('I') : QLatin1Char('N')) + QLatin1Char('I') +
                  (posted ? QLatin1Char('I') : QLatin1Char('N')) + QStringLiteral("NNNNNNN_");
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, dio, szla, eszla) "
                                     "VALUES (:j, :nev, :tipus, :dio, :szla, :eszla)"));
    q.bind(QStringLiteral("j"), code)
        .bind(QStringLiteral("nev"), name)
        .bind(QStringLiteral("tipus"), kind)
        .bind(QStringLiteral("dio"), dio)
        .bind(QStringLiteral("szla"), debit)
        .bind(QStringLiteral("eszla"), credit)
        .execSql();
}

void PostingFixture::addItem(int id, int person, int element, int month, const QString& amount, int closing,
                             const QString& d3)
{
    // The amount is bound as text and cast in the statement, so it never passes through a binary
    // floating-point value here.
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral(
            "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg, d3) "
            "VALUES (:id, :p, :j, 2024, :ho, 'A', 1, :fok, CAST(:osszeg AS NUMERIC(15, 2)), :d3)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("j"), element)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("fok"), closing)
        .bind(QStringLiteral("osszeg"), amount)
        .bind(QStringLiteral("d3"), d3.isEmpty() ? QVariant() : QVariant(d3))
        .execSql();
}

void PostingFixture::setting(const QString& key, const QString& value)
{
    InstanceSettings(dm().adoPeldany).store(key, QStringLiteral("C"), value, 10, [this] {
        return dm().NextId();
    });
}

QStringList PostingFixture::itemRows(const QDate& period)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("SELECT szem_id, szoveg, jkod, szla, eszla, szla2, eszla2, szla3, eszla3, szla4, "
                       "eszla4, tartozik, apa_id FROM zrk_pftet WHERE telj = :telj ORDER BY id"));
    q.bind(QStringLiteral("telj"), period).open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList fields;
        // Index 11 is tartozik, the amount, written as a plain number. It follows the SELECT's
        // column order, so a column added before it changes the index.
        for (int i = 0; i < q.fieldCount(); ++i)
            fields << (i == 11 ? platform::PlainNumberText(q.field(i).value()) : q.field(i).asString());
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace testsupport
