/*
 * Gathers what the person record shows for one person and one period into a PersonRecord, using a
 * run of SELECT statements. load reads the person row first, because the name lookup and some of
 * the month fields depend on its values, then the month row of the given year and month, then the
 * typed rows and the lists. Stored codes become indexes, captions and hints on the way. Names come
 * from zrk_kod, where a code has a meaning only together with its tipus, so each lookup and join
 * has to give both.
 */
#include "personnel/record/PersonRepository.h"

#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

#include <QHash>

using platform::Query;

namespace {

const QStringList rateColumns{QStringLiteral("vaj_s"), QStringLiteral("dej_s"), QStringLiteral("dep_s"),
                              QStringLiteral("dnj_s"), QStringLiteral("dtb_s"), QStringLiteral("dtd_s"),
                              QStringLiteral("mvj_s"), QStringLiteral("dtk_s"), QStringLiteral("mej_s"),
                              QStringLiteral("mep_s"), QStringLiteral("mnj_s"), QStringLiteral("kiva_s"),
                              QStringLiteral("mmj_s"), QStringLiteral("euh"),   QStringLiteral("msh_s")};

// Opens the query itself, so the caller must have bound all parameters before. A result without
// rows gives an empty list.
QList<RowValues> allRows(Query& q)
{
    QList<RowValues> rows;
    q.open();
    for (q.first(); !q.eof(); q.next())
        rows << RowValues::current(q);
    return rows;
}

QString codeAndName(int code, const QString& name)
{
    return QString::number(code) + QLatin1Char(' ') + name;
}

} // namespace

QString PersonRecord::rate(const QString& column) const
{
    // A column with no text for the month is shown as a zero rate, so the caller cannot tell a
    // stored 0 from a missing one.
    const QString value = month.text(column);
    return value.isEmpty() ? QStringLiteral("0") : value;
}

PersonRepository::PersonRepository(platform::Connection& instance) : db_(instance) {}

bool PersonRepository::isActiveInPeriod(const QDate& exitDate, int year, int month)
{
    // The exit date must lie after the first day of the month. For March 2024 an exit on
    // 2024-03-01 is no longer active, one on 2024-03-02 still is. An invalid date counts as not
    // active.
    return exitDate.isValid() && exitDate > QDate(year, month, 1);
}

QString PersonRepository::a08baHint(int value)
{
    // The limit here is 98, but 99 in bszamfHint: the two hints belong to separate columns, and a
    // value of 98 already changes this one while it leaves the other as it was.
    return value >= 98 ? QStringLiteral("A dolgozó a 08-as bevallásból kimarad!")
                       : QStringLiteral("A dolgozó a 08-as bevallásba kerül");
}

QString PersonRepository::bszamfHint(int value)
{
    return value >= 99 ? QStringLiteral("A dolgozó a számfejtés menüben nem látszik!")
                       : QStringLiteral("A dolgozó jogcímei számfejtésben kezelhetők");
}

bool PersonRepository::isMarkedStartType(int type)
{
    return type == 6 || type == 10 || type == 12 || type == 13 || type == 21;
}

QString PersonRepository::codeName(const QString& type, int code)
{
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :tipus AND kod = :kod"));
    q.bind(QStringLiteral("tipus"), type).bind(QStringLiteral("kod"), code);
    q.open();
    // An empty result means either that the code has no row or that its name is blank; the caller
    // cannot tell the two apart.
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

QStringList PersonRepository::codeNames(const QString& type)
{
    // The names come in code order but without their codes. A position in the list matches a code
    // only while the codes have no gaps: with codes 1, 2 and 5 the third name belongs to 5.
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :tipus ORDER BY kod"));
    q.bind(QStringLiteral("tipus"), type);
    q.open();
    QStringList names;
    for (; !q.eof(); q.next())
        names << q.field(0).asString().trimmed();
    return names;
}

// Looks up the three names in one statement and returns them keyed by type: 'S' for the unit, 'K'
// for the pay place and 'F' for the occupation. A code without a row has no entry, so reading it
// with value gives an empty name.
QHash<QString, QString> PersonRepository::unitPayPlaceAndFeorNames(std::optional<int> unit,
                                                                   std::optional<int> payPlace,
                                                                   std::optional<int> feor)
{
    QHash<QString, QString> names;
    // With no code at all the statement could match nothing, so the database is not asked.
    if (!unit && !payPlace && !feor)
        return names;
    // A code not given binds null, which matches no row.
    const auto code = [](std::optional<int> c) {
        // The null carries the int type, so a parameter has the same type whether or not its code
        // is given.
        return c ? QVariant(*c) : QVariant(QMetaType(QMetaType::Int));
    };
    Query q(db_, QStringLiteral("SELECT tipus, nev FROM zrk_kod WHERE (tipus = 'S' AND kod = :s) OR "
                                "(tipus = 'K' AND kod = :k) OR (tipus = 'F' AND kod = :f)"));
    q.bind(QStringLiteral("s"), code(unit))
        .bind(QStringLiteral("k"), code(payPlace))
        .bind(QStringLiteral("f"), code(feor));
    for (q.open(); !q.eof(); q.next()) {
        const QString type = q.field(0).asString().trimmed();
        // Should a type and code occur twice, the first row read wins; the statement sets no order
        // among them.
        if (!names.contains(type))
            names.insert(type, q.field(1).asString().trimmed());
    }
    return names;
}

PersonRecord PersonRepository::load(int personId, int year, int month)
{
    PersonRecord r;
    r.personId = personId;

    // The person row and the decoded employment, other-data and posting values.
    Query person(db_, QStringLiteral("SELECT * FROM zrk_kszt WHERE szem_id = :id"));
    person.bind(QStringLiteral("id"), personId);
    person.open();
    r.person = RowValues::current(person);
    const RowValues& p = r.person;
    r.flags = PersonFlags::decode(p.value(QStringLiteral("dio")).toString());
    // jogvi and neme are shifted down by one for zero-based indexes, so a stored 1 becomes 0.
    // allom is taken unshifted, and the later test for categories 8 and 9 relies on that.
    r.legalRelationIndex = p.number(QStringLiteral("jogvi")) - 1;
    r.staffCategoryIndex = p.number(QStringLiteral("allom"));
    r.sexIndex = p.number(QStringLiteral("neme")) - 1;
    r.workSchedule = p.number(QStringLiteral("munkarend"));
    // Null has to be told apart from a code here: only a code that is present is looked up and
    // gets a text, otherwise the record's field keeps its initial value.
    const bool hasUnit = !p.isNull(QStringLiteral("szerv"));
    const bool hasPayPlace = !p.isNull(QStringLiteral("kifh"));
    bool feorIsNumber = false;
    // The occupation code is stored as text but looked up as a number: "0110" searches for 110. A
    // text that is not a whole number, such as "12a", is not looked up and leaves feorName as it
    // was.
    const int feor = p.text(QStringLiteral("feor")).toInt(&feorIsNumber);
    const QHash<QString, QString> names = unitPayPlaceAndFeorNames(
        hasUnit ? std::optional<int>(p.number(QStringLiteral("szerv"))) : std::nullopt,
        hasPayPlace ? std::optional<int>(p.number(QStringLiteral("kifh"))) : std::nullopt,
        feorIsNumber ? std::optional<int>(feor) : std::nullopt);
    // The code is shown even when it has no name: unit 12 without a row in zrk_kod gives "12"
    // followed by a blank.
    if (hasUnit)
        r.unitText = codeAndName(p.number(QStringLiteral("szerv")), names.value(QStringLiteral("S")));
    if (hasPayPlace)
        r.payPlaceText = codeAndName(p.number(QStringLiteral("kifh")), names.value(QStringLiteral("K")));
    if (feorIsNumber)
        r.feorName = names.value(QStringLiteral("F"));
    const QString a08 =
        p.isNull(QStringLiteral("a08")) ? QStringLiteral("I0N") : p.value(QStringLiteral("a08")).toString();
    // One character for each of the three values: the default "I0N" splits into "I", "0" and "N".
    // A shorter text leaves the later ones empty, so "N2" gives "N", "2" and an empty column G.
    r.a08_10 = a08.mid(0, 1);
    r.simplifiedKind = a08.mid(1, 1);
    r.simplifiedColumnG = a08.mid(2, 1);
    r.a08baHint = a08baHint(p.number(QStringLiteral("a08ba")));
    r.bszamfHint = bszamfHint(p.number(QStringLiteral("bszamf")));
    r.ekho = p.isNull(QStringLiteral("ekho")) ? QStringLiteral("0") : p.text(QStringLiteral("ekho")).left(1);
    r.startType = p.number(QStringLiteral("starttipus"));
    r.startTypeMarked = isMarkedStartType(r.startType);
    r.shownActive = isActiveInPeriod(p.date(QStringLiteral("kilep")), year, month);

    // The month row of the period, with the month's regular pension and the allowance type's name.
    Query months(
        db_, QStringLiteral("SELECT k2.*, COALESCE(k2.dio, 'N') AS honapdio, h.nyugdij AS nyugdij, "
                            "m.nev AS szochonev FROM zrk_kszt2 k2 "
                            "LEFT JOIN zrk_havi h ON h.szem_id = k2.szem_id AND h.ev = k2.ev AND "
                            "h.honap = k2.honap "
                            "LEFT JOIN zrk_kod m ON m.tipus = 'M2' AND m.kod = COALESCE(k2.szochotipus, 0) "
                            "WHERE k2.szem_id = :id AND k2.ev = :ev AND k2.honap = :ho"));
    // The period's year and month select the row; both outer joins keep it when the monthly
    // figures or the type's name are missing. A null szochotipus is joined as code 0 and so takes
    // the name of that code.
    months.bind(QStringLiteral("id"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month);
    months.open();
    r.month = RowValues::current(months);
    const RowValues& m = r.month;
    // Without a month row the text is "N", which fills only position 1. The decoder reads from
    // position 2 onward, so all month flags are off.
    r.monthFlags = MonthFlags::decode(m.isEmpty() ? QStringLiteral("N")
                                                  : m.value(QStringLiteral("honapdio")).toString());
    // Only "H" selects index 0; any other text selects 1. The tax advance and tax credit below
    // follow the same pattern with "I".
    r.wageUnitIndex = m.text(QStringLiteral("besberj")) == QStringLiteral("H") ? 0 : 1;
    // This depends on the staff category of the person row, not on the month row, so it is the
    // same for each period.
    r.euh4Shown = r.staffCategoryIndex == 8 || r.staffCategoryIndex == 9;
    r.taxAdvanceIndex = m.text(QStringLiteral("adomod")) == QStringLiteral("I") ? 0 : 1;
    r.taxCreditIndex = m.text(QStringLiteral("adojo")) == QStringLiteral("I") ? 0 : 1;
    const QString adojo5 = m.text(QStringLiteral("adojo5"));
    // Three-way choice: "N" gives 0, "R" gives 1 and any other text, an empty one included, gives
    // 2.
    r.taxCredit3Index = adojo5 == QStringLiteral("N") ? 0 : adojo5 == QStringLiteral("R") ? 1 : 2;
    // The amount is shown as stored, unlike allowance::TaxLabel, which works it out from a base.
    r.freshMarriageLabel =
        QStringLiteral("(") + m.text(QStringLiteral("k_frisshazas")) + QStringLiteral(" Ft szja)");

    // Typed rows: posting data, pregnancy, the request of sheet 08A-01-03, contacts; of each type the
    // first row by id, all five types in one statement.
    Query typed(db_, QStringLiteral("SELECT tipus, kod, kodch, kodch2, kodhc2, tol, ig FROM zrk_kszt3 "
                                    "WHERE szem_id = :id AND tipus IN ('TV', 'VA', '08', 'CT', 'CE') "
                                    "ORDER BY id"));
    typed.bind(QStringLiteral("id"), personId);
    typed.open();
    QHash<QString, RowValues> firstOfType;
    for (; !typed.eof(); typed.next()) {
        const QString type = typed.field(0).asString();
        // The rows arrive by ascending id, so keeping the first of each type keeps the one with
        // the lowest id. Without the test before it, insert would replace it with a later row.
        if (!firstOfType.contains(type))
            firstOfType.insert(type, RowValues::current(typed));
    }
    // A type without a row gives a default RowValues; the code below recognises that case by
    // isEmpty.
    const auto readTyped = [&firstOfType](const QString& type) { return firstOfType.value(type); };
    const RowValues posting = readTyped(QStringLiteral("TV"));
    r.postingAccount = posting.text(QStringLiteral("kodch"));
    r.postingName = posting.text(QStringLiteral("kodch2"));
    const RowValues pregnancy = readTyped(QStringLiteral("VA"));
    if (!pregnancy.isEmpty()) {
        r.foetuses = pregnancy.text(QStringLiteral("kod"));
        const QString from = pregnancy.text(QStringLiteral("tol"));
        const QString to = pregnancy.text(QStringLiteral("ig"));
        // The dates are cut by position as year, month and day: "2024-03-15" gives "2024", "03"
        // and "15". A text that ends early gives empty parts instead of an error.
        r.pregnancyFrom = {from.mid(0, 4), from.mid(5, 2), from.mid(8, 2)};
        r.pregnancyTo = {to.mid(0, 4), to.mid(5, 2), to.mid(8, 2)};
    }
    const RowValues request = readTyped(QStringLiteral("08"));
    if (!request.isEmpty())
        r.requestNote = QStringLiteral("A kérelem feladása a ") + request.text(QStringLiteral("kodch")) +
                        QStringLiteral(" havi 08-as bevallással");
    // A contact row whose text is null reads as one blank.
    const auto contact = [](const RowValues& row) {
        // The isEmpty test comes first, so a missing row does not get the blank; it marks a row
        // that is stored without a text.
        return !row.isEmpty() && row.isNull(QStringLiteral("kodch")) ? QStringLiteral(" ")
                                                                     : row.text(QStringLiteral("kodch"));
    };
    r.phone = contact(readTyped(QStringLiteral("CT")));
    r.email = contact(readTyped(QStringLiteral("CE")));

    // The dated series of payment place, unit and occupation.
    Query series(db_,
                 QStringLiteral("SELECT s.id, s.tipus, s.kod, s.kodch2, s.tol, s.ig, k.nev FROM zrk_kszt3 s "
                                "LEFT JOIN zrk_kod k ON k.tipus = s.tipus AND k.kod = s.kod "
                                "WHERE s.szem_id = :id AND s.tipus IN ('K', 'S', 'F') "
                                "ORDER BY s.tipus, s.tol, s.id"));
    // The join takes the type from the row itself, so one statement names all three kinds. A
    // period whose code has no name is still listed.
    series.bind(QStringLiteral("id"), personId);
    // All three types share one list, sorted by type and then by start date, so a reader has to
    // select by type to get a single series.
    for (const RowValues& row : allRows(series))
        r.series << SeriesRow{row.number(QStringLiteral("id")),  row.text(QStringLiteral("tipus")),
                              row.number(QStringLiteral("kod")), row.text(QStringLiteral("kodch2")),
                              row.text(QStringLiteral("nev")),   row.date(QStringLiteral("tol")),
                              row.date(QStringLiteral("ig"))};

    // Transfer targets, court orders (with the payee's name) and qualifications.
    Query transfers(db_,
                    QStringLiteral("SELECT u.*, b.nev AS banknev FROM zrk_utalas u LEFT JOIN zrk_kod b ON "
                                   "b.tipus = 'BA' AND b.kod = u.bank WHERE u.szem_id = :id ORDER BY u.kod"));
    // A target whose bank code is unknown stays in the list, only without a bank name.
    transfers.bind(QStringLiteral("id"), personId);
    r.transfers = allRows(transfers);
    Query orders(
        db_, QStringLiteral("SELECT v.*, u.nev AS kedvezmenyezett FROM zrk_bvmtk v LEFT JOIN zrk_utalas u "
                            "ON u.id = v.utalas_id WHERE v.szem_id = :id ORDER BY v.id"));
    // An order without a matching transfer target is likewise kept, with no payee name.
    orders.bind(QStringLiteral("id"), personId);
    r.courtOrders = allRows(orders);
    Query qualifications(db_,
                         QStringLiteral("SELECT id, kodch, kodch2, kodhc2 FROM zrk_kszt3 WHERE szem_id = :id "
                                        "AND tipus = 'VK' ORDER BY id"));
    // Qualifications lie in the same table as the typed rows above, but here each row of the type
    // counts, not just the first.
    qualifications.bind(QStringLiteral("id"), personId);
    r.qualifications = allRows(qualifications);

    // The absence-fee base of the previous year and of the year, month by month (exact sums).
    Query fee(
        db_,
        QStringLiteral(
            "SELECT honap, SUM(CASE WHEN ev = :elozo1 THEN tavbao ELSE 0 END) AS tavbao_e, "
            "SUM(CASE WHEN ev = :elozo2 THEN tavbai ELSE 0 END) AS tavbai_e, "
            "SUM(CASE WHEN ev = :ev1 THEN tavbao ELSE 0 END) AS tavbao_a, "
            "SUM(CASE WHEN ev = :ev2 THEN tavbai ELSE 0 END) AS tavbai_a "
            "FROM zrk_havi WHERE szem_id = :id AND ev IN (:elozo3, :ev3) GROUP BY honap ORDER BY honap"));
    // Each use of a year has its own parameter name, so the previous year and the year are each
    // bound three times. For 2024 the columns ending in _e sum 2023 and those ending in _a sum
    // 2024. A month with rows in only one of the years gets 0 for the other through the ELSE
    // branch; a month with rows in neither is absent.
    fee.bind(QStringLiteral("elozo1"), year - 1)
        .bind(QStringLiteral("elozo2"), year - 1)
        .bind(QStringLiteral("elozo3"), year - 1)
        .bind(QStringLiteral("ev1"), year)
        .bind(QStringLiteral("ev2"), year)
        .bind(QStringLiteral("ev3"), year)
        .bind(QStringLiteral("id"), personId);
    for (const RowValues& row : allRows(fee))
        r.absenceFee << AbsenceFeeRow{row.number(QStringLiteral("honap")),
                                      platform::PlainNumberText(row.value(QStringLiteral("tavbao_e"))),
                                      platform::PlainNumberText(row.value(QStringLiteral("tavbai_e"))),
                                      platform::PlainNumberText(row.value(QStringLiteral("tavbao_a"))),
                                      platform::PlainNumberText(row.value(QStringLiteral("tavbai_a")))};

    // The month data of the year with the contribution type's name ("Adatok").
    Query monthData(
        db_, QStringLiteral("SELECT k2.honap, k2.dej_s, k2.dep_s, k2.dnj_s, k2.mvj_s, k2.mnj_s, "
                            "k2.msh_s, k2.testi, k2.szochotipus, m.nev AS szochonev FROM zrk_kszt2 k2 "
                            "LEFT JOIN zrk_kod m ON m.tipus = 'M2' AND m.kod = COALESCE(k2.szochotipus, 0) "
                            "WHERE k2.szem_id = :id AND k2.ev = :ev ORDER BY k2.honap"));
    // A month without a row is left out, not filled in, so the month must be read from honap and
    // not from the position in the list.
    monthData.bind(QStringLiteral("id"), personId).bind(QStringLiteral("ev"), year);
    r.monthData = allRows(monthData);
    return r;
}
