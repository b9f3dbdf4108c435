#include "personnel/presets/SheetTemplate.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QSet>

namespace {

// Columns a, b, c, d, e, f and the month. The entry data sheet takes a joining person's amounts from
// earlier employers of the year (A the amount, B what was withheld from it, C and D days); the
// leaver data sheet the income and the tax advance of the employment ending ("01.": A the income of
// the whole months, B of the partial ones, C the whole income; "28.": A the advance, B its part on a
// severance pay, D its part on the income that is not regular).
const char* const firstRowColumns = "IIINNNI";

} // namespace

const QList<SheetTemplate::Row>& SheetTemplate::rows()
{
    static const QList<Row> set{
        {QStringLiteral("01."), QStringLiteral("Munkaviszonyból származó jövedelem"), 1010,
         QString::fromLatin1(firstRowColumns)},
        {QStringLiteral("02."), QStringLiteral("Egyéb nem önálló tevékenységből származó jövedelem"), 1020,
         QStringLiteral("IINNNNN")},
        {QStringLiteral("03."), QStringLiteral("Levont személyi jövedelemadó-előleg"), 1030,
         QStringLiteral("INNNNNN")},
        {QStringLiteral("04."), QStringLiteral("Figyelembe vett családi kedvezmény"), 1040,
         QStringLiteral("INNNNNI")},
        {QStringLiteral("05."), QStringLiteral("Levont társadalombiztosítási járulék"), 1050,
         QStringLiteral("IINNNNN")},
        {QStringLiteral("06."), QStringLiteral("Biztosításban töltött napok"), 1060,
         QStringLiteral("NNIINNN")},
        {QStringLiteral("07."), QStringLiteral("Táppénzes és gyermekápolási napok"), 1070,
         QStringLiteral("NNIINNI")},
        {QStringLiteral("08."), QStringLiteral("Kivett szabadság napjai"), 1080, QStringLiteral("NNINNNN")},
        {QStringLiteral("28."), QStringLiteral("Levont adóelőleg"), 1280, QStringLiteral("IININNN")},
        {QStringLiteral("611."), QStringLiteral("Érvényesített családi kedvezmény"), 3611,
         QStringLiteral("INNNNNI")},
        {QStringLiteral("65."), QStringLiteral("Levont társadalombiztosítási járulék"), 3650,
         QStringLiteral("INNNNNN")},
        {QStringLiteral("901."), QStringLiteral("Családi járulékkedvezmény"), 7901,
         QStringLiteral("IIIINNN")},
        {QStringLiteral("911."), QStringLiteral("Családi járulékkedvezmény hónapjai"), 7911,
         QStringLiteral("NNNNNNI")},
    };
    return set;
}

const QStringList& SheetTemplate::entryCodes()
{
    static const QStringList codes{QStringLiteral("01."), QStringLiteral("02."), QStringLiteral("03."),
                                   QStringLiteral("04."), QStringLiteral("05."), QStringLiteral("06."),
                                   QStringLiteral("07."), QStringLiteral("08.")};
    return codes;
}

int SheetTemplate::ensure(platform::Connection& db, int year)
{
    platform::Query present(db, QStringLiteral("SELECT sor FROM zrk_belap0 WHERE ev = :ev"));
    present.bind(QStringLiteral("ev"), year).open();
    QSet<QString> codes;
    for (present.first(); !present.eof(); present.next())
        codes.insert(present.field(0).asString().trimmed());
    QList<Row> missing;
    for (const Row& r : rows()) {
        if (!codes.contains(r.code))
            missing << r;
    }
    if (missing.isEmpty())
        return 0;

    platform::TransactionGuard transaction(db);
    platform::Query insert(
        db, QStringLiteral("INSERT INTO zrk_belap0 (ev, sor, szoveg, sorrend, lehet_a, lehet_b, lehet_c, "
                           "lehet_d, lehet_e, lehet_f, lehet_ho) VALUES (:ev, :sor, :szoveg, :sorrend, :a, "
                           ":b, :c, :d, :e, :f, :ho)"));
    static const char* const names[] = {"a", "b", "c", "d", "e", "f", "ho"};
    for (const Row& r : missing) {
        insert.bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("sor"), r.code)
            .bind(QStringLiteral("szoveg"), r.text)
            .bind(QStringLiteral("sorrend"), r.order);
        for (int i = 0; i < 7; ++i)
            insert.bind(QString::fromLatin1(names[i]), QString(r.columns.at(i)));
        insert.execSql();
    }
    if (codes.contains(QStringLiteral("01."))) {
        // A template written for the entry sheet alone kept the columns of "01." that only the
        // leaver sheet fills closed.
        platform::Query open(db, QStringLiteral("UPDATE zrk_belap0 SET lehet_c = 'I', lehet_ho = 'I' "
                                                "WHERE ev = :ev AND sor = '01.'"));
        open.bind(QStringLiteral("ev"), year).execSql();
    }
    transaction.commit();
    return int(missing.size());
}
