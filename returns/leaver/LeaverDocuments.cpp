/*
 * Turns a stored print request into a report: the request's letter is resolved to a layout, the
 * data sets for that layout are gathered, and the report engine runs on them. prepare drives the
 * work: it reads the request, resolves the persons, picks the layout and lets openData run the
 * queries. openData builds the persons data set first, because the contribution sums and the data
 * sheet rows are computed from it. Data sets are registered under fixed names, and which ones
 * exist besides persons and company depends on the layout. Once the document is built, prepare
 * deletes the working rows tied to the request.
 */
#include "returns/leaver/LeaverDocuments.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Field.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/report_query/QueryDataSet.h"
#include "reports/ReportTemplates.h"
#include "returns/leaver/ContributionSums.h"
#include "returns/leaver/DebtLines.h"
#include "returns/leaver/PrintSelection.h"

#include <QDate>

#include <memory>

namespace returns {

namespace {

using platform::MemoryDataSet;
using platform::Query;

// The aliases s, p and f refer to the joins in openData's person query. openData looks up szem_id,
// belep, kilep, kilapdate and tartozik by name in the result, so those columns must stay in the
// list.
const QString personColumns = QStringLiteral(
    "s.szem_id, s.szemely, s.nev, s.enev, p.edkbetn, s.szamfa, s.szamfb, s.aktkif, s.jogvi, s.kifh, s.szerv, "
    "s.allom, s.mrendn, s.mrendr, s.tavtelj, s.paszjel, s.alkmin1, s.alkmin2, s.alkmin3, s.kjovirho, "
    "s.jovirho, "
    "s.passzivtol, s.passzivig, s.belep, s.kilep, s.acimi, RTRIM(s.acimv) AS acimv, s.acimu, s.kilapdate, "
    "s.icimi, s.icimv, s.icimu, s.lcimi, s.lcimv, s.lcimu, s.anev, s.lnev, s.adosz, s.tajsz, s.neme, "
    "s.nytszam, s.szuldat, s.szulh, RTRIM(s.szulhirsz) AS szulhirsz, s.feor, f.nev AS feormegn, s.tartozik, "
    "COALESCE(s.vegkiegho, 0) AS vegkiegho");

// The persons' restriction of a detail query: "" for every person, else " AND <column> IN (:s0, ...)".
struct PersonFilter {
    // The text starts with a space and AND, so it can be appended directly to an existing WHERE
    // condition.
    QString sql;
    QList<int> ids;

    PersonFilter(const QString& column, const QList<int>& persons, bool everyPerson)
    {
        // Leaves both members empty, so the condition adds nothing and bind has no parameters to
        // set.
        if (everyPerson)
            return;
        ids = persons;
        QStringList names;
        for (int i = 0; i < persons.size(); ++i)
            names << QStringLiteral(":s%1").arg(i);
        // An empty selection must match no one, and IN () is not valid SQL, hence the constant
        // false condition. Three persons with column t.szem_id give " AND t.szem_id IN (:s0, :s1,
        // :s2)".
        sql = names.isEmpty()
                  ? QStringLiteral(" AND 1 = 0")
                  : QStringLiteral(" AND %1 IN (%2)").arg(column, names.join(QStringLiteral(", ")));
    }
    // Call this on a query whose text includes sql; the parameter names are numbered the same way
    // as in the constructor.
    void bind(Query& q) const
    {
        for (int i = 0; i < ids.size(); ++i)
            q.bind(QStringLiteral("s%1").arg(i), ids.at(i));
    }
};

// Opens the query itself, so the caller must have bound every parameter beforehand.
std::shared_ptr<const platform::ReportDataSet> opened(Query& q)
{
    q.open();
    return std::make_shared<platform::QueryDataSet>(q);
}

std::shared_ptr<const platform::ReportDataSet> listRows(platform::Connection& db, const QString& columns,
                                                        int listId, const QString& extra = {})
{
    // The extra condition lands straight after :id and therefore has to begin with a space. Rows
    // keep the list's own order through ssz.
    Query q(db, QStringLiteral("SELECT %1 FROM zrk_wlist WHERE id = :id%2 ORDER BY ssz").arg(columns, extra));
    q.bind(QStringLiteral("id"), listId);
    return opened(q);
}

// Null gives an invalid QDate, which callers detect with isValid.
QDate dateOf(const QVariant& value)
{
    return value.isNull() ? QDate() : platform::variantToDateTime(value).date();
}

// How the data sheet prints its rows: the section a row opens, with its heading and captions, which
// amounts show, the row number and the font.
struct SheetSection {
    const char* code;
    const char* heading;
    QStringList captions;
    bool newPage;
};

const QList<SheetSection>& sheetSections()
{
    // A section is recognised by the exact row code, trailing dot included. Captions fill f1 to f6
    // from the left and missing ones print empty. The empty heading of "286." clears the heading
    // of the section before it.
    static const QList<SheetSection> sections{
        {"01.",
         "I.  Az összevont adóalapba tartozó jövedelmek (bevételek)",
         {QStringLiteral("Bevétel"), QStringLiteral("Költség"), QStringLiteral("Adóalap"),
          QStringLiteral("4 gyerekes"), QStringLiteral("25 év alatti")},
         false},
        {"165.",
         "II. Elkülönülten adózó jövedelmek",
         {QStringLiteral("Bruttó "), QStringLiteral("Az adó alapja "), QStringLiteral("Számított adó "),
          QStringLiteral("A levont adó")},
         false},
        {"286.", "", {QStringLiteral("     a"), QStringLiteral("     b")}, false},
        {"607.", "III. Egyéb adatok", {QStringLiteral("     a"), QStringLiteral("     b")}, false},
        {"901.",
         "IV.  Családi járulékkedvezménnyel kapcsolatos tájékoztatás",
         {QStringLiteral("Járulékalap "), QStringLiteral("Megállapított TB járulék"),
          QStringLiteral("Családi kedvezmény"), QStringLiteral("Levon járulék")},
         true},
    };
    return sections;
}

// Null prints as nothing, which keeps an absent amount distinct from a stored zero.
QString amountText(const QVariant& value)
{
    return value.isNull() ? QString() : platform::PlainNumberText(value);
}

} // namespace

LeaverDocuments::LeaverDocuments(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

const platform::LayoutBook& LeaverDocuments::layouts()
{
    // The book is loaded on the first call and shared by all later ones in the process.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfKilep_rep")));
    return book;
}

QString LeaverDocuments::layoutOf(QChar letter, const QString& payrollYear, bool hasPersons)
{
    // Letters are case-sensitive: B and b, or E and e, are separate layouts, while f is printed
    // with layout F.
    switch (letter.unicode()) {
    case u'A':
    case u'B':
    case u'b':
    case u'D':
    case u'E':
    case u'F':
    case u'P':
    case u'S':
    case u'e':
    case u'h':
        return QString(letter);
    case u'f':
        return QStringLiteral("F");
    case u'C': {
        // Without persons the year is not examined, so an unreadable year setting does not block
        // this case.
        if (!hasPersons)
            return QStringLiteral("C");
        bool ok = false;
        const int year = payrollYear.trimmed().toInt(&ok);
        if (!ok)
            throw platform::DbError(
                QStringLiteral("A folyó év (PWNAPEV) nem szám: \"%1\"; az igazolás nem nyomtatható.")
                    .arg(payrollYear),
                {});
        // The newer layout starts with payroll year 2024: "2024" gives C2024 and "2023" gives C.
        return year > 2023 ? QStringLiteral("C2024") : QStringLiteral("C");
    }
    default:
        // An unknown letter gives an empty name, which prepare takes to mean that there is no
        // document to build.
        return {};
    }
}

bool LeaverDocuments::alwaysPreviewed(const QString& layout)
{
    // For these layouts a request for direct printing is overridden in prepare. The names are
    // those layoutOf returns, so C2024 is covered but plain C is not.
    static const QStringList always{QStringLiteral("C2024"), QStringLiteral("P"), QStringLiteral("S"),
                                    QStringLiteral("e"), QStringLiteral("h")};
    return always.contains(layout);
}

QString LeaverDocuments::payrollYear() const
{
    return InstanceSettings(db_).read(QStringLiteral("PWNAPEV"));
}

std::optional<LeaverPrintRequest> LeaverDocuments::request(int parameterRowId)
{
    Query q(db_, QStringLiteral("SELECT ch1, ch2, ch3, n1 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
    q.bind(QStringLiteral("id"), parameterRowId).open();
    // A missing parameter row is not an error here; prepare passes the empty result on to its
    // caller.
    if (q.isEmpty())
        return std::nullopt;
    LeaverPrintRequest r;
    r.id = parameterRowId;
    r.selection = PrintSelection::listOf(q.field(0).asString());
    const QString letter = q.field(1).asString().trimmed();
    // When the column is blank the letter is left untouched, and prepare tests it with isNull. Of
    // a longer text just the first character counts.
    if (!letter.isEmpty())
        r.letter = letter.at(0);
    // Direct printing needs exactly "I" after trimming; other content means preview.
    r.direct = q.field(2).asString().trimmed() == QLatin1String("I");
    r.innerList = q.field(3).asInt();
    return r;
}

QList<int> LeaverDocuments::personsOf(const LeaverPrintRequest& request)
{
    // A selection decides the persons even if it turns out empty. Without one, every person in
    // zrk_kszt is taken, sorted by szemely.
    if (request.selection)
        return PrintSelection::persons(db_, *request.selection);
    Query q(db_, QStringLiteral("SELECT szem_id FROM zrk_kszt ORDER BY szemely"));
    q.open();
    QList<int> ids;
    for (q.first(); !q.eof(); q.next())
        ids << q.field(0).asInt();
    return ids;
}

std::optional<LeaverPrintout> LeaverDocuments::prepare(int parameterRowId,
                                                       const platform::ReportRunOptions& options)
{
    const std::optional<LeaverPrintRequest> r = request(parameterRowId);
    if (!r)
        return std::nullopt;
    LeaverPrintout out;
    const QList<int> persons = personsOf(*r);
    // payrollYear is read for every request with a letter, though layoutOf uses it just for C.
    // layoutOf may throw on a bad year, which ends prepare before the cleanup below.
    out.layout = r->letter.isNull() ? QString() : layoutOf(r->letter, payrollYear(), !persons.isEmpty());
    if (!out.layout.isEmpty()) {
        if (out.layout == QLatin1String("D")) {
            // Each selected person's certificate shows that person's debts.
            DebtLines debts(db_, nextId_);
            // This has to come before openData, whose branch for layout D reads the debt lines.
            for (int person : persons)
                debts.rebuild(person);
        }
        const std::optional<platform::ReportTemplate> layout = layouts().layout(out.layout);
        // If the book has no layout of this name, no data is queried and the document is left
        // unset.
        if (layout)
            out.document = platform::ReportEngine::run(*layout, openData(*r, out.layout), options);
        out.preview = !r->direct || alwaysPreviewed(out.layout);
    }
    // Standing outside the layout branch, this also runs for a blank or unknown letter. An
    // exception raised earlier skips it and leaves the rows in place.
    Query clear(
        db_, QStringLiteral("DELETE FROM zrk_wlista1 WHERE id IN (SELECT n1 FROM zrk_wlist WHERE id = :id)"));
    clear.bind(QStringLiteral("id"), parameterRowId).execSql();
    return out;
}

platform::ReportData LeaverDocuments::openData(const LeaverPrintRequest& request, const QString& layout)
{
    platform::ReportData data;
    const QString year = payrollYear();
    // An unreadable year does not stop the data from being built: the queries then use year 0 and
    // the first-day calculation uses 1900.
    bool yearOk = false;
    const int yearNumber = year.toInt(&yearOk);
    const QList<int> persons = personsOf(request);
    // The detail queries below alias their main table as t, which is what this column name depends
    // on.
    const PersonFilter filter(QStringLiteral("t.szem_id"), persons, !request.selection.has_value());

    // The persons, with the fields the documents compute.
    QString sql =
        QStringLiteral(
            "SELECT %1 FROM zrk_kszt s LEFT JOIN zrk_pszab p ON p.szem_id = s.szem_id AND "
            "p.ev = :ev LEFT JOIN zrk_kod f ON f.tipus = 'F' AND CAST(f.kod AS VARCHAR(20)) = TRIM(s.feor)")
            .arg(personColumns);
    // The join both restricts the persons to the selection and puts them in the selection's order.
    // A person listed twice in it yields two rows.
    if (request.selection)
        sql += QStringLiteral(
            " JOIN zrk_wlist sel ON sel.szem_id = s.szem_id AND sel.id = :sel ORDER BY sel.ssz");
    else
        sql += QStringLiteral(" ORDER BY s.szemely");
    Query q(db_, sql);
    q.bind(QStringLiteral("ev"), yearOk ? yearNumber : 0);
    // The parameter exists in the text just when the selection join was added, so the two
    // conditions must stay the same.
    if (request.selection)
        q.bind(QStringLiteral("sel"), *request.selection);
    q.open();
    // Seven computed fields follow the query's own columns. The values appended to each row in the
    // loop below must keep this same order, since they are matched by position.
    QStringList fields = q.fieldNames();
    fields << QStringLiteral("PWNAPEV") << QStringLiteral("pwnap") << QStringLiteral("kilepevx")
           << QStringLiteral("kilepev") << QStringLiteral("elsonap") << QStringLiteral("tartozasszoveg")
           << QStringLiteral("penztarkod");
    // The data sheet names the person's first fund membership that lasts to the exit.
    Query firstFund(
        db_, QStringLiteral("SELECT t.kod FROM zrk_ptag t JOIN zrk_kszt s ON s.szem_id = t.szem_id "
                            "WHERE t.szem_id = :p AND (t.kilep IS NULL OR s.kilep IS NULL OR t.kilep >= "
                            "s.kilep) ORDER BY t.tip, t.kilep DESC, t.penztar"));
    const int idField = q.fieldIndex(QStringLiteral("szem_id"));
    auto personsData = std::make_shared<MemoryDataSet>(fields);
    const int belep = q.fieldIndex(QStringLiteral("belep"));
    const int kilep = q.fieldIndex(QStringLiteral("kilep"));
    const int kilapdate = q.fieldIndex(QStringLiteral("kilapdate"));
    const int tartozik = q.fieldIndex(QStringLiteral("tartozik"));
    for (int row = 0; row < q.recordCount(); ++row) {
        QList<QVariant> values = q.rows().at(row);
        const QDate entry = dateOf(values.at(belep));
        const QDate exit = dateOf(values.at(kilep));
        const QDate sheetDate = dateOf(values.at(kilapdate));
        // The first day shown is the later of the entry date and 1 January of the payroll year.
        // For 2024, an entry on 2024-03-15 gives that date, while an entry in 2019 gives
        // 2024-01-01.
        const QDate yearStart(yearOk ? yearNumber : 1900, 1, 1);
        const bool debts = values.at(tartozik).toString().trimmed() == QLatin1String("I");
        // kilepevx comes from the exit date and kilepev from the data sheet's date, so the two
        // years may differ. Either one is null when its date is missing. sheetRows later uses
        // kilepevx to find the sheet.
        values << year << 1 << (exit.isValid() ? QVariant(exit.year()) : QVariant())
               << (sheetDate.isValid() ? QVariant(sheetDate.year()) : QVariant())
               << QVariant(entry.isValid() && entry > yearStart ? entry : yearStart)
               << (debts ? QStringLiteral("* A munkavállaló munkabéréből jogerős határozat, vagy jogszabály "
                                          "alapján az alábbi levonandó tartozás áll fenn.")
                         : QStringLiteral("* A munkavállaló munkabéréből jogerős határozat, vagy jogszabály "
                                          "alapján levonandó tartozás nem áll fenn."));
        // Stays null for layouts other than A and for a person without a matching membership. It
        // is appended in either case, to keep the row as long as the field list.
        QVariant fundCode;
        if (layout == QLatin1String("A")) {
            firstFund.bind(QStringLiteral("p"), values.at(idField)).open();
            if (!firstFund.isEmpty())
                fundCode = firstFund.field(0).value();
            // The same query object is bound and opened again for the next person, so it is closed
            // after each lookup.
            firstFund.close();
        }
        values << fundCode;
        personsData->addRow(values);
    }
    data.addDataSet(QStringLiteral("frxdbKszt"), personsData);

    // The company row, only when all eight settings exist.
    const InstanceSettings settings(db_);
    const QStringList keys{QStringLiteral("PWHN"),    QStringLiteral("PWADO"),
                           QStringLiteral("PWTBSZ"),  QStringLiteral("PWCIMI"),
                           QStringLiteral("PWCIMV"),  QStringLiteral("PWCIMU"),
                           QStringLiteral("PWTEAOR"), QStringLiteral("PWLI_KILEP_TEL")};
    // The data set is registered even without a row, so the layout finds its fields when a setting
    // is missing.
    auto company = std::make_shared<MemoryDataSet>(
        QStringList{QStringLiteral("cegnev"), QStringLiteral("adosz"), QStringLiteral("adosz1"),
                    QStringLiteral("adosz2"), QStringLiteral("adosz3"), QStringLiteral("tbtorzsszam"),
                    QStringLiteral("acimi"), QStringLiteral("acimv"), QStringLiteral("acimu"),
                    QStringLiteral("teaor"), QStringLiteral("telefon")});
    bool allKeys = true;
    // After the first missing key the remaining ones are no longer looked up.
    for (const QString& key : keys)
        allKeys = allKeys && settings.exists(key);
    if (allKeys) {
        const QString tax = settings.read(QStringLiteral("PWADO"));
        // The pieces of the tax number from its digits, whether it is stored with its hyphens or not.
        QString digits;
        for (QChar ch : tax)
            if (ch.isDigit())
                digits += ch;
        // The tax number "12345678-1-42" splits into "12345678", "1" and "42", while adosz keeps
        // the stored form. keys[1] is absent because it was already read into tax. The values
        // follow the column list above by position, so reordering keys would put settings into the
        // wrong fields.
        company->addRow({settings.read(keys[0]), tax, digits.mid(0, 8), digits.mid(8, 1), digits.mid(9, 2),
                         settings.read(keys[2]), settings.read(keys[3]), settings.read(keys[4]),
                         settings.read(keys[5]), settings.read(keys[6]), settings.read(keys[7])});
    }
    data.addDataSet(QStringLiteral("frxdbPuy"), company);

    if (layout == QLatin1String("A")) {
        // Lists every membership that has no end or lasts at least to the person's exit; without
        // an exit date they all qualify. The conditions and the order match those of the
        // first-fund query, so the code on the person's row comes from the same set of
        // memberships.
        Query funds(
            db_, QStringLiteral("SELECT t.szem_id, r.nev AS penztarnev, t.penztar, t.tip, t.belep, t.kilep, "
                                "t.szaz, t.osszeg, t.kod FROM zrk_ptag t JOIN zrk_kszt s ON s.szem_id = "
                                "t.szem_id LEFT JOIN zrk_ptar r ON r.penztar = t.penztar WHERE (t.kilep IS "
                                "NULL OR s.kilep IS NULL OR t.kilep >= s.kilep)%1 ORDER BY t.szem_id, t.tip, "
                                "t.kilep DESC, t.penztar")
                     .arg(filter.sql));
        filter.bind(funds);
        data.addDataSet(QStringLiteral("frxdbPtag"), opened(funds));

        // DISTINCT reduces a person's matching rows to a single notice, however many there are. A
        // person without such rows is absent from the data set. The rows read here have type 'B',
        // whereas sheetRows reads type 'K'.
        Query earlier(
            db_, QStringLiteral("SELECT DISTINCT t.szem_id, 'Korábbi munkáltatótól származó jövedelem is "
                                "szerepel az adatlapon' AS szoveg FROM zrk_belap t WHERE t.rtip = 'B' AND "
                                "t.ev = :ev AND COALESCE(t.osszeg_a, 0) + COALESCE(t.osszeg_b, 0) + "
                                "COALESCE(t.osszeg_c, 0) + COALESCE(t.osszeg_d, 0) + COALESCE(t.ho, 0) "
                                "<> 0%1")
                     .arg(filter.sql));
        earlier.bind(QStringLiteral("ev"), yearOk ? yearNumber : 0);
        filter.bind(earlier);
        data.addDataSet(QStringLiteral("frxdbHozott"), opened(earlier));
        // Needs the finished persons data set, because it takes each person's id and exit year
        // from there.
        data.addDataSet(QStringLiteral("frxdbKilap"), sheetRows(*personsData));
    }
    if (layout == QLatin1String("B") || layout == QLatin1String("b")) {
        QStringList sumFields{QStringLiteral("szem_id")};
        sumFields << ContributionSums::columns();
        auto sums = std::make_shared<MemoryDataSet>(sumFields);
        // Going through the persons data set rather than the id list keeps the sums in the same
        // order, with one row for each person row.
        const int id = personsData->fieldIndex(QStringLiteral("szem_id"));
        for (int row = 0; row < personsData->rowCount(); ++row) {
            const int person = personsData->value(row, id).toInt();
            const ContributionSums s = ContributionSums::read(db_, person, yearOk ? yearNumber : 0);
            QList<QVariant> values{person};
            // Iterating over the same columns() list that built the field names keeps values and
            // fields aligned.
            for (const QString& column : ContributionSums::columns())
                values << s.value(column);
            sums->addRow(values);
        }
        data.addDataSet(QStringLiteral("frxdbHaviH"), sums);
    }
    if (layout == QLatin1String("D")) {
        // Persons not marked 'I' in tartozik contribute no lines, even if rows are stored for
        // them. This is the same mark that chooses between the two debt sentences on the person's
        // row.
        Query lines(
            db_, QStringLiteral("SELECT t.szem_id, t.kodch3, t.kodch2 FROM zrk_kszt3 t JOIN zrk_kszt s ON "
                                "s.szem_id = t.szem_id WHERE UPPER(t.tipus) = 'KI41' AND s.tartozik = 'I'%1 "
                                "ORDER BY t.szem_id, t.kod, t.id")
                     .arg(filter.sql));
        filter.bind(lines);
        data.addDataSet(QStringLiteral("frxdbKszt3"), opened(lines));
    }
    const QString innerColumns = QStringLiteral("id, ssz, k0, n0, n1, nev, ch0, ch1, tipus");
    if (layout == QLatin1String("C") || layout == QLatin1String("C2024") || layout == QLatin1String("F"))
        data.addDataSet(QStringLiteral("frxdbJovIgList"),
                        listRows(db_, QStringLiteral("id, ssz, ch0"), request.innerList));
    // Uses the same data set name as the branch above but with more columns. A request has one
    // layout, so the name is registered at most once.
    if (layout == QLatin1String("E") || layout == QLatin1String("S"))
        data.addDataSet(QStringLiteral("frxdbJovIgList"), listRows(db_, innerColumns, request.innerList));
    if (layout == QLatin1String("P")) {
        // One list feeds two data sets, split by n0. A row whose n0 is null or another number
        // appears in neither.
        data.addDataSet(QStringLiteral("frxList_NrJov1"),
                        listRows(db_, innerColumns, request.innerList, QStringLiteral(" AND n0 = 0")));
        data.addDataSet(QStringLiteral("frxList_NrJov2"),
                        listRows(db_, innerColumns, request.innerList, QStringLiteral(" AND n0 = 1")));
    }
    if (layout == QLatin1String("e") || layout == QLatin1String("h")) {
        // The text is a template for both queries: blokk1 0 selects the rows of the first data set
        // and 1 those of the second. arg returns a new string, so the second use still finds its
        // placeholder.
        const QString rows =
            QStringLiteral("SELECT lista, blokk1, fontstyle1, fontsize1 FROM zrk_wlista1 WHERE "
                           "id = :id AND blokk1 = %1 ORDER BY ssz");
        Query head(db_, rows.arg(0));
        head.bind(QStringLiteral("id"), request.id);
        data.addDataSet(QStringLiteral("frxEgyFejlec"), opened(head));
        Query lines(db_, rows.arg(1));
        lines.bind(QStringLiteral("id"), request.id);
        data.addDataSet(QStringLiteral("frxEgyTetel"), opened(lines));
    }
    return data;
}

std::shared_ptr<const platform::ReportDataSet>
LeaverDocuments::sheetRows(const platform::ReportDataSet& persons)
{
    // Rows are added by position, so the field order here must follow the order in which the loop
    // below appends: four leading fields, six amounts, seven lehet_ flags, then the values
    // prepared for printing.
    QStringList fields{QStringLiteral("szem_id"), QStringLiteral("sor"), QStringLiteral("szoveg"),
                       QStringLiteral("ho")};
    for (const char* x : {"a", "b", "c", "d", "e", "f"})
        fields << QStringLiteral("osszeg_") + QString::fromLatin1(x);
    for (const char* x : {"a", "b", "c", "d", "e", "f", "ho"})
        fields << QStringLiteral("lehet_") + QString::fromLatin1(x);
    // What prints: the page part (1 from the family contribution part on), the section, its heading
    // and captions, the row number and text, the font size and the six amounts as shown.
    fields << QStringLiteral("oldal") << QStringLiteral("szakasz") << QStringLiteral("fejlec");
    for (int i = 1; i <= 6; ++i)
        fields << QStringLiteral("f%1").arg(i);
    fields << QStringLiteral("sorszam") << QStringLiteral("sorszoveg") << QStringLiteral("meret");
    for (int i = 1; i <= 6; ++i)
        fields << QStringLiteral("a%1").arg(i);
    auto rows = std::make_shared<MemoryDataSet>(fields);

    // The row definitions of the year lead and the person's figures are joined to them, so a row
    // without stored figures still prints, with empty amounts. The excluded codes are compared
    // after trimming. The column positions matter: 3 to 8 are the amounts and 9 to 15 the flags.
    Query q(db_, QStringLiteral(
                     "SELECT t.sor, t.szoveg, b.ho, b.osszeg_a, b.osszeg_b, b.osszeg_c, b.osszeg_d, "
                     "b.osszeg_e, b.osszeg_f, t.lehet_a, t.lehet_b, t.lehet_c, t.lehet_d, t.lehet_e, "
                     "t.lehet_f, t.lehet_ho FROM zrk_belap0 t LEFT JOIN zrk_belap b ON b.szem_id = :p "
                     "AND b.ev = t.ev AND b.sor = t.sor AND b.rtip = 'K' WHERE t.ev = :ev AND "
                     "TRIM(t.sor) NOT IN ('9.', '09.', '10.', '11.', '12.') ORDER BY t.sorrend, t.sor"));
    const int id = persons.fieldIndex(QStringLiteral("szem_id"));
    const int exitYear = persons.fieldIndex(QStringLiteral("kilepevx"));
    for (int person = 0; person < persons.rowCount(); ++person) {
        // The sheet is kept under the exit year, so it prints under that year too.
        q.bind(QStringLiteral("p"), persons.value(person, id))
            .bind(QStringLiteral("ev"), persons.value(person, exitYear));
        q.open();
        // The state is reset for each person, since sections, page and hidden columns carry over
        // from row to row within one sheet.
        int section = 0;
        int page = 0;
        QString heading;
        QStringList captions;
        bool hideThirdAndFourth = false;
        bool showSixth = false;
        bool numbered = true;
        for (int r = 0; r < q.recordCount(); ++r) {
            const QList<QVariant>& v = q.rows().at(r);
            const QString code = v.at(0).toString().trimmed();
            // This runs before the row is assembled, so the row that opens a section already
            // prints under its new heading. Rows that match no section keep the state of the
            // previous one.
            for (const SheetSection& s : sheetSections()) {
                if (code != QLatin1String(s.code))
                    continue;
                ++section;
                heading = QString::fromUtf8(s.heading);
                captions = s.captions;
                // From here the third and fourth amounts are hidden until "607.", which brings
                // them back and also starts showing the sixth. Later sections keep that setting.
                if (code == QLatin1String("286."))
                    hideThirdAndFourth = true;
                if (code == QLatin1String("607.")) {
                    hideThirdAndFourth = false;
                    showSixth = true;
                }
                // For "901." the page goes from 0 to 1, and row numbers stop printing for the rest
                // of this person's sheet.
                if (s.newPage) {
                    ++page;
                    numbered = false;
                }
            }
            QList<QVariant> out{persons.value(person, id), code, v.at(1).toString().trimmed(), v.at(2)};
            // Copies the raw amounts and flags unchanged. Hiding applies just to the texts a1 to
            // a6, so the values remain available in the osszeg_ fields.
            for (int i = 3; i < 16; ++i)
                out << v.at(i);
            out << page << section << heading;
            // QStringList::value returns an empty string past the end, so a section with two
            // captions leaves f3 to f6 blank.
            for (int i = 0; i < 6; ++i)
                out << captions.value(i);
            const int month = v.at(2).toInt();
            // Row "999" gets its month number added to the text: a stored 3 appends " 3". A null
            // or zero month appends nothing, as null converts to 0.
            const QString text = code == QLatin1String("999")
                                     ? v.at(1).toString().trimmed() +
                                           (month > 0 ? QStringLiteral(" %1").arg(month) : QString())
                                     : v.at(1).toString().trimmed();
            const bool small = code == QLatin1String("702.") || code == QLatin1String("703.") ||
                               code == QLatin1String("704.") || code == QLatin1String("705.");
            // Four long-numbered rows, "702." to "705.", get font size 7; the others carry null
            // and so set no size of their own.
            out << (numbered ? code : QString()) << text << (small ? QVariant(7) : QVariant());
            for (int i = 0; i < 6; ++i) {
                // Index 5 is the sixth amount, and 2 and 3 are the third and fourth. A row between
                // "286." and "607." can therefore show amounts 1, 2 and 5.
                const bool hidden = (i == 5 && !showSixth) || ((i == 2 || i == 3) && hideThirdAndFourth);
                out << (hidden ? QString() : amountText(v.at(3 + i)));
            }
            rows->addRow(out);
        }
        // Closes the result so the query can be bound and opened again for the next person.
        q.close();
    }
    return rows;
}

} // namespace returns
