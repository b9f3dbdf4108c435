// The per-employee sheet of the monthly 08 return (form "M"): the form information, the person's own
// fields, the rows of pages 40 to 70 (with the dependants) and the rows of pages 80 to 130 (with their
// page headers and marks).
#include "core/text/TextRoutines.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/SheetContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <array>

namespace efiling {

namespace {

// An empty list gives an empty text, and "IN ()" is no valid condition, so ReadEmployees() returns
// before calling this for no persons. Ids 4 and 9 give "4,9".
QString idList(const QList<int>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

// Reads by position, so the column order of the first SELECT in ReadEmployees() must stay: 0
// person, 1 row, 2 copy (j.lap), 3 page (b.lap), then the twelve values. Column 1 is field 4,
// column 12 is field 15.
SheetRow sheetRowOf(const platform::Query& q)
{
    SheetRow r;
    r.row = q.field(1).asInt();
    r.copy = q.field(2).asInt();
    r.page = q.field(3).asInt();
    for (int col = 1; col <= 12; ++col) {
        const platform::Field f = q.field(3 + col);
        // Column 7 alone may hold a letter, so it is kept as text beside its number; the other
        // eleven are read as integers.
        if (col != 7) {
            r.values[static_cast<size_t>(col)] = f.asInt64();
            continue;
        }
        r.column7Text = f.isNull() ? QStringLiteral("0") : f.asString().trimmed();
        if (r.column7Text.isEmpty())
            r.column7Text = QStringLiteral("0");
        // A text that is no whole number fails the conversion: "A" leaves values[7] at 0 and sets
        // column7Letter. Null and blank have become "0" by now, so they count as numbers.
        bool ok = false;
        r.values[7] = r.column7Text.toLongLong(&ok);
        r.column7Letter = !ok;
    }
    return r;
}

// The id of a page's own field: "0", the page letter, the first copy "0001" and the field's suffix.
QString pageFieldId(const QString& letter, const QString& suffix)
{
    return QStringLiteral("0") + letter + QStringLiteral("0001") + suffix;
}

// A page with no letter here gives an empty text, which the callers take as "write no page
// fields"; the rows of such a page are still written.
QString pageLetter(int page)
{
    switch (page) {
    case 40:
        return QStringLiteral("B");
    case 50:
        return QStringLiteral("C");
    case 60:
        return QStringLiteral("D");
    case 70:
        return QStringLiteral("E");
    case 80:
        return QStringLiteral("F");
    case 90:
        return QStringLiteral("G");
    case 91:
        return QStringLiteral("H");
    case 92:
        return QStringLiteral("I");
    case 100:
        return QStringLiteral("J");
    case 110:
        return QStringLiteral("K");
    case 120:
        return QStringLiteral("L");
    default:
        return {};
    }
}

// Writes the whole sheet of one person. The flags below describe what has been written so far for
// that person, so an object serves one write() only. The context's state is shared with the field
// writer's set-up and outlives the sheet.
class EmployeeSheet {
public:
    // The context, the person and the reads are held by reference and must outlive the object.
    EmployeeSheet(SheetContext& context, const ReturnPerson& person, const EmployeeReads& reads,
                  QStringList& output)
        : c_(context), p_(person), reads_(reads), sheet_(output), fields_(context.fieldMap, context.state)
    {
    }

    // The state in the context is shared between sheets, so the person's codes and the page marker
    // are set anew before the first field; otherwise the previous person's would still stand
    // there. The first pages must come before the later ones, and the two closing lines end the
    // elements that writeInformation() leaves open.
    void write()
    {
        c_.state.alkmin0 = p_.alkmin0;
        c_.state.alkmin1 = p_.alkmin1;
        c_.state.pageMarker = QStringLiteral("N");
        sharing_ = p_.sharing;
        children_ = p_.children;
        writeInformation();
        writePersonFields();
        writeFirstPages();
        writeLaterPages();
        sheet_.line(QStringLiteral("  </mezok>"));
        sheet_.line(QStringLiteral("</nyomtatvany>"));
    }

private:
    SheetContext& c_;
    const ReturnPerson& p_;
    const EmployeeReads& reads_;
    SheetLines sheet_;
    FieldWriter fields_;
    // Letter of the page whose own fields were written last; pairMark() builds its field id from
    // it.
    QString letter_;
    // Both row 300 and the form's other dependants row can ask for the list; whichever comes first
    // with dependants to write gets it, and the second call writes nothing.
    bool dependantsListed_ = false;
    // Set by the header of pages 90 and 92 and read by rows 570 and 578, which are left out while
    // it is "N".
    QString sheetMarker_ = QStringLiteral("N");
    // The short form with its pair mark is for the first row 621 or 623 with column 1 above 1;
    // later ones are written with all their columns.
    bool firstPairRowDone_ = false;
    bool sharing_ = false;
    qint64 children_ = 0;

    QString employerId() const { return c_.settings.individualTaxId.left(10).trimmed(); }
    // An id of three characters or fewer counts as not filled in, and the employer is then written
    // as a company.
    bool individualEmployer() const { return employerId().size() > 3; }
    QString first() const { return c_.period.year + c_.period.firstDay; }
    QString last() const { return c_.period.year + c_.period.lastDay; }

    void number(const SheetRow& r, int column) { fields_.writeNumber(sheet_, r.at(column), column, r.row); }
    void columns(const SheetRow& r, std::initializer_list<int> cols)
    {
        for (int col : cols)
            number(r, col);
    }
    void allColumns(const SheetRow& r)
    {
        for (int col = 1; col <= 12; ++col)
            number(r, col);
    }

    // Leaves nyomtatvany and mezok open for the fields that follow; write() closes them at the
    // end.
    void writeInformation()
    {
        sheet_.line(QStringLiteral("<nyomtatvany>"));
        sheet_.line(QStringLiteral("  <nyomtatvanyinformacio>"));
        sheet_.element(4, QStringLiteral("nyomtatvanyazonosito"), c_.form.employeeFormId());
        sheet_.line(QStringLiteral("    <adozo>"));
        sheet_.element(6, QStringLiteral("nev"), c_.settings.companyName);
        sheet_.element(6, QStringLiteral("adoszam"), c_.settings.companyTaxNo);
        if (individualEmployer())
            sheet_.element(2, QStringLiteral("adoazonosito"), employerId());
        sheet_.line(QStringLiteral("    </adozo>"));
        sheet_.line(QStringLiteral("    <munkavallalo>"));
        sheet_.element(6, QStringLiteral("nev"), CollapseSpaces(p_.name));
        sheet_.element(6, QStringLiteral("adoazonosito"), p_.taxId);
        sheet_.line(QStringLiteral("    </munkavallalo>"));
        sheet_.line(QStringLiteral("    <idoszak>"));
        sheet_.element(6, QStringLiteral("tol"), first());
        sheet_.element(6, QStringLiteral("ig"), last());
        sheet_.line(QStringLiteral("    </idoszak>"));
        sheet_.line(QStringLiteral("  </nyomtatvanyinformacio>"));
        sheet_.line(QStringLiteral("  <mezok>"));
    }

    QString namePart(const char* which, const char* part)
    {
        return c_.namePart(p_.id, QString::fromLatin1(which), QString::fromLatin1(part));
    }

    void writePersonFields()
    {
        const ReturnSettings& s = c_.settings;
        sheet_.field(4, QStringLiteral("0A0001C001A"), s.companyTaxNo);
        // A company is written by its name alone; an individual employer by tax id, family name
        // and given name in three other fields.
        if (!individualEmployer()) {
            sheet_.field(4, QStringLiteral("0A0001C003A"), s.companyName);
        } else {
            sheet_.field(6, QStringLiteral("0A0001C002A"), employerId());
            sheet_.field(6, QStringLiteral("0A0001C005A"), s.ownerFamilyName);
            sheet_.field(6, QStringLiteral("0A0001C006A"), s.ownerGivenName);
        }
        sheet_.field(4, QStringLiteral("0A0001C007A"), p_.taxId);
        sheet_.field(4, QStringLiteral("0A0001C008A"), p_.sex);
        sheet_.field(4, QStringLiteral("0A0001C009A"), p_.citizenship);
        // The trimmed length only decides whether the field is written; the value goes out as
        // stored.
        if (p_.producerCertificate.trimmed().size() > 3)
            sheet_.field(4, QStringLiteral("0A0001C013A"), p_.producerCertificate);
        sheet_.field(4, QStringLiteral("0A0001C018A"), namePart("N", "V"));
        sheet_.field(4, QStringLiteral("0A0001C019A"), namePart("N", "K"));
        sheet_.field(4, QStringLiteral("0A0001C023A"), namePart("L", "V"));
        sheet_.field(4, QStringLiteral("0A0001C024A"), namePart("L", "K"));
        sheet_.field(4, QStringLiteral("0A0001C025A"), namePart("A", "V"));
        sheet_.field(4, QStringLiteral("0A0001C026A"), namePart("A", "K"));
        sheet_.field(4, QStringLiteral("0A0001C027A"), p_.birthPlace);
        sheet_.field(4, QStringLiteral("0A0001C028A"), p_.birthDate);
        sheet_.field(4, QStringLiteral("0A0001D001A"), p_.taj);
        sheet_.field(4, QStringLiteral("0A0001E001A"), first());
        sheet_.field(4, QStringLiteral("0A0001E002A"), last());
        if (c_.period.isCorrection())
            sheet_.field(8, QStringLiteral("0A0001E003A"), QStringLiteral("H"));
        // This field belongs to page B but is written here with the person's own, ahead of that
        // page's rows and even when the page has none.
        if (p_.flag8 == QLatin1String("N"))
            sheet_.field(4, QStringLiteral("0B0001C001A"), QStringLiteral("X"));

        // The second code depends on the first: with an empty tvCode neither field is written.
        if (reads_.hasTvRecord && !reads_.tvCode.isEmpty()) {
            sheet_.field(4, QStringLiteral("0A0001F001A"), reads_.tvCode);
            sheet_.field(4, QStringLiteral("0A0001F002A"), reads_.tvCode2);
        }
    }

    // An aggregate without GROUP BY gives one row even when the person has none in zrk_csp, so the
    // fields are read without a check for an empty result.
    std::pair<QString, QString> spouse()
    {
        platform::Query q(c_.instance,
                          QStringLiteral("SELECT MAX(hadosz), MAX(hnev) FROM zrk_csp WHERE szem_id = :szem"));
        q.bind(QStringLiteral("szem"), p_.id);
        q.open();
        return {q.field(0).asString(), q.field(1).asString()};
    }

    QString sharingCode() const { return sharing_ ? QStringLiteral("2") : QStringLiteral("1"); }

    // Writes one group of fields for each dependant who has a tax id or a name. Variant A is asked
    // for by row 300, the other by the form's own dependants row; they differ in the AA code and
    // in when the month's code is left out.
    void listDependants(bool variantA)
    {
        if (dependantsListed_)
            return;
        platform::Query q(
            c_.instance,
            QStringLiteral("SELECT nev, adosz, honapok FROM zrk_csp WHERE szem_id = :szem "
                           "AND (TRIM(COALESCE(adosz, '')) <> '' OR TRIM(COALESCE(nev, '')) <> '') "
                           "ORDER BY adosz, nev"));
        q.bind(QStringLiteral("szem"), p_.id);
        q.open();
        if (q.isEmpty())
            return;
        // Set only after rows were found, so a call that found nobody does not block a later one.
        dependantsListed_ = true;
        const int month = c_.period.monthNumber();
        int index = 0;
        for (q.first(); !q.eof(); q.next(), ++index) {
            const QString prefix =
                QStringLiteral("0D%1D0%2").arg(index / 4 + 1, 4, 10, QLatin1Char('0')).arg(350 + index % 4);
            // The text holds twelve month codes followed by twelve second codes, one character
            // each. For March the code is at position 2 and the second at position 14. A text too
            // short for the month gives an empty code.
            const QString months = q.field(2).asString();
            const QString code = months.mid(month - 1, 1);
            const QString second = months.mid(12 + month - 1, 1);
            auto add = [&](const char* suffix, const QString& value) {
                sheet_.field(2, prefix + QLatin1String(suffix), value);
            };
            const bool codeCarriesSecond = code != QLatin1String("0") && code != QLatin1String("2");
            // In this case only the three codes are written; the dependant's tax id and name are
            // left out.
            if (!variantA && code == QLatin1String("1") && second == QLatin1String("7")) {
                add("AA", QStringLiteral("1"));
                add("DA", QStringLiteral("1"));
                add("EA", QStringLiteral("7"));
                continue;
            }
            if (variantA)
                add("AA", children_ != 0 ? QStringLiteral("3") : QStringLiteral("2"));
            else
                add("AA", QStringLiteral("1"));
            add("BA", q.field(1).asString());
            add("CA", q.field(0).asString().trimmed());
            // In variant A a "0" for the month is written only for forms that ask for it; the
            // other variant writes the code whatever it is.
            if (!variantA || c_.form.zeroCodeInVariantA() || code != QLatin1String("0"))
                add("DA", code);
            if (codeCarriesSecond)
                add("EA", second);
        }
    }

    // Relies on the rows being ordered by row number, as ReadEmployees() delivers them, so that
    // the rows of a page follow each other and its own fields are written once.
    void writeFirstPages()
    {
        int previousPage = -1;
        for (const SheetRow& r : reads_.rows) {
            if (r.row < 300 || r.row > 444)
                continue;
            // A row with nothing above zero is dropped, except those where a zero in column 2 (or
            // in column 3 for row 387) is itself to be reported.
            const bool kept = r.anyAboveZero() ||
                              (QList<int>{318, 319, 320, 330, 331}.contains(r.row) && r.values[2] == 0) ||
                              (r.row == 387 && r.values[3] == 0);
            if (!kept)
                continue;
            // Reached by kept rows only, so a page whose rows were all dropped gets no fields of
            // its own. The start value -1 makes the first kept row open its page.
            if (r.page != previousPage) {
                previousPage = r.page;
                const QString letter = pageLetter(r.page);
                if (!letter.isEmpty() && r.page <= 70) {
                    letter_ = letter;
                    sheet_.field(5, pageFieldId(letter_, QStringLiteral("B001A")), c_.settings.companyTaxNo);
                    sheet_.field(5, pageFieldId(letter_, QStringLiteral("B003A")), p_.taxId);
                }
            }
            writeFirstPageRow(r);
        }
    }

    void writeFirstPageRow(const SheetRow& r)
    {
        // Above 100 in column 1, the spouse's tax id and name are added as columns 1 and 2 of row
        // 338, and the row's remaining columns are not written.
        if (r.row == 320 && r.at(1) > 100) {
            columns(r, {1, 2});
            const auto [taxId, name] = spouse();
            fields_.writeText(sheet_, taxId, 1, 338);
            fields_.writeText(sheet_, name, 2, 338);
            return;
        }
        // With nothing in column 5, row 300 falls through to the plain writing of all columns and
        // lists no dependants.
        if (r.row == 300 && r.at(5) > 0) {
            columns(r, {4, 5});
            if (c_.form.row345FromRow300())
                fields_.writeText(sheet_, sharingCode(), 1, 345);
            listDependants(true);
            return;
        }
        // Which row carries this variant depends on the form. The sharing code goes to row 345,
        // and the spouse to row 346 only when the allowance is shared.
        if (r.row == c_.form.dependantsRowB() && r.at(2) > 0) {
            columns(r, {1, 2});
            fields_.writeText(sheet_, sharingCode(), 1, 345);
            if (sharing_) {
                const auto [taxId, name] = spouse();
                fields_.writeText(sheet_, taxId, 1, 346);
                fields_.writeText(sheet_, name, 2, 346);
            }
            listDependants(false);
            return;
        }
        // Stored before the row's own fields are written, so the value is already in the shared
        // state for them and for the rows after.
        if (r.row == 301)
            c_.state.row301Col2 = r.at(2);
        allColumns(r);
    }

    // Contribution base of the month below 30 % of the minimum wage.
    bool baseBelowMinimum()
    {
        platform::Query q(
            c_.instance,
            QStringLiteral("SELECT h.tbjalapn, h.kivaalap, (SELECT MAX(p.minber) FROM zrk_pszak p "
                           "WHERE p.ev = h.ev AND p.ho = h.honap) AS minber FROM zrk_havi h "
                           "WHERE h.szem_id = :szem AND h.ev = :ev AND h.honap = :ho"));
        q.bind(QStringLiteral("szem"), p_.id)
            .bind(QStringLiteral("ev"), c_.period.yearNumber())
            .bind(QStringLiteral("ho"), c_.period.monthNumber());
        q.open();
        // No monthly row means no mark. A missing minimum wage counts as 0 through ToFiller(), and
        // a base of zero or more is never below that.
        if (q.isEmpty())
            return false;
        const qint64 base = ToFiller(q.field(0).value()) + ToFiller(q.field(1).value());
        const qint64 minimum = ToFiller(q.field(2).value());
        // Compares in whole fillér, with both sides times ten, so no fraction is needed. With a
        // minimum wage of 200 000 Ft a base of 60 000 Ft gives 60 000 000 - 60 000 000 = 0, not
        // below; 59 999 Ft gives -1000, below.
        return base * 10 - minimum * 3 < 0;
    }

    // Writes the page's own fields and sets what its rows read later: letter_ for pairMark() and
    // sheetMarker_ for rows 570 and 578. It must therefore run before the first row of the page.
    void header(const SheetRow& r)
    {
        // Leaves before letter_ and sheetMarker_ are touched, so both keep their earlier values.
        if (c_.form.headerLeftOutForJogvi2() && p_.jogvi == 2 && p_.a08First == QLatin1String("N"))
            return;
        const QString letter = pageLetter(r.page);
        if (letter.isEmpty() || r.page < 80)
            return; // pages 130 and others of no known letter get no header
        letter_ = letter;
        auto add = [this](const char* suffix, const QString& value) {
            sheet_.field(2, pageFieldId(letter_, QLatin1String(suffix)), value);
        };
        // Page 120 has a single field of its own and none of the common ones below.
        if (r.page == 120) {
            add("C001A", p_.alkmin0);
            return;
        }
        add("B001A", QStringLiteral("1"));
        add("B002A", c_.settings.companyTaxNo);
        if (individualEmployer())
            add("B003A", employerId());
        add("B004A", p_.taxId);
        add("B007A", p_.name);
        add("B008A", p_.name);
        // The dates are compared as text, which works only while both have the same layout. An
        // entry on the first day is not "after" it and falls to first(), and a year 9999 is not
        // taken as a date of entry.
        const bool entryInMonth = !p_.entry.isEmpty() && p_.entry > c_.period.periodFrom &&
                                  !p_.entry.startsWith(QLatin1String("9999"));
        add("C001A", entryInMonth ? p_.entry : first());
        const bool leaveInMonth = !p_.leave.isEmpty() && p_.leave < c_.period.periodTo;
        add("C002A", leaveInMonth ? p_.leave : last());
        add("C003A", p_.alkmin0);
        add("C004A", p_.alkmin1);
        add("C005A", p_.entryShort);
        // Copy 2 is written as "002".
        add("C006A", QStringLiteral("%1").arg(r.copy, 3, 10, QLatin1Char('0')));

        // The two marks of page 80 use this in opposite ways: the first needs one of these codes,
        // the second needs none of them.
        const bool lowCode =
            QList<QString>{QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("8")}.contains(
                p_.alkmin0);
        switch (r.page) {
        case 110: {
            const bool startScheme =
                QList<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5")}
                    .contains(p_.startType);
            // The end month is a number of the form year times 100 plus month, so March 2024 is
            // 202403, and the end month itself still counts. A text that is no number converts to
            // 0 and gives no mark.
            if (startScheme &&
                p_.startUntil.toLongLong() >= c_.period.yearNumber() * 100LL + c_.period.monthNumber())
                add("C007A", p_.startType == QLatin1String("4") ? QStringLiteral("5") : p_.startType);
            break;
        }
        case 80:
            if (QList<QString>{QStringLiteral("20"), QStringLiteral("41"), QStringLiteral("59"),
                               QStringLiteral("91")}
                    .contains(p_.alkmin1) &&
                lowCode)
                sheet_.field(2, pageFieldId(letter_, c_.form.page80QualityMarkSuffix()), QStringLiteral("X"));
            // The query stands last in the condition, so it runs only for persons whose codes
            // already qualify.
            if (p_.alkmin1 == QLatin1String("41") && !lowCode && baseBelowMinimum())
                add("C007A", QStringLiteral("X"));
            break;
        case 90:
        case 92:
            // Only a count of exactly 1 gives "I"; none or several give "N". The marker is also
            // put into the shared state, beside the member the rows read.
            sheetMarker_ = reads_.copies(r.page == 90 ? 560 : 621, false) == 1 ? QStringLiteral("I")
                                                                               : QStringLiteral("N");
            add("C007A", sheetMarker_);
            c_.state.pageMarker = sheetMarker_;
            break;
        case 91:
            add("C008A", reads_.copies(599, true) == 1 ? QStringLiteral("I") : QStringLiteral("N"));
            break;
        case 100:
            if (c_.form.page100Mark())
                add("C007A", QStringLiteral("1"));
            break;
        default:
            break;
        }
    }

    // Without a page letter there is no field to address, so nothing is written.
    void pairMark(const QString& value)
    {
        if (!letter_.isEmpty())
            sheet_.field(2, pageFieldId(letter_, QStringLiteral("C007A")), value);
    }

    // Each row takes one branch, and the order matters: a row that misses its special condition,
    // such as 672 with column 1 at 1, ends in the last branch with all its columns.
    void writeLaterPageRow(const SheetRow& r)
    {
        if (r.page == 120) {
            for (int col = 1; col <= 12; ++col) {
                // The first three columns hold codes and column 7 may hold a letter, so neither
                // goes through the number writer.
                if (col <= 3)
                    fields_.writeCode(sheet_, r.at(col), col, r.row);
                else if (col == 7)
                    fields_.writeText(sheet_, r.column7Text, col, r.row);
                else
                    number(r, col);
            }
            return;
        }
        if ((r.row == 623 || r.row == 621) && r.at(1) > 1 && !firstPairRowDone_) {
            firstPairRowDone_ = true;
            pairMark(QStringLiteral("1"));
            columns(r, {1, 3});
        } else if ((r.row == 672 || r.row == 690) && r.at(1) > 1) {
            // Column 2 is not written as a column here but becomes the page's mark with two
            // digits: 3 gives "03".
            pairMark(QStringLiteral("%1").arg(r.at(2), 2, 10, QLatin1Char('0')));
            columns(r, {1, 3});
        } else if (r.row == 539 && r.at(1) >= 1) {
            for (int col = 1; col <= 3; ++col)
                fields_.writeText(sheet_, QString::number(r.at(col)), col, r.row);
        } else if (r.row == 540 && r.at(2) >= 1) {
            fields_.writeText(sheet_, QStringLiteral("I"), 2, r.row);
        } else if (r.row == 540 && r.at(2) == 0) {
            // The zero is an answer of its own, "N", which is why writeLaterPages() keeps row 540
            // even when it has nothing above zero.
            fields_.writeText(sheet_, QStringLiteral("N"), 2, r.row);
        } else if (r.row == 570 || r.row == 578) {
            // With the marker at "N" nothing is written for these two rows.
            if (sheetMarker_ == QLatin1String("I"))
                number(r, 3);
        } else {
            allColumns(r);
        }
        // An addition to row 574, whose columns were written just above by the last branch.
        if (r.row == 574 && r.at(3) > 0 && p_.alkmin0 == QLatin1String("46"))
            sheet_.field(8, QStringLiteral("0G0001D0573AA"), QStringLiteral("2"));
    }

    void writeLaterPages()
    {
        // The form decides which further rows are reported although they hold nothing but zeros.
        const QList<int>& zeroKept = c_.form.rowsKeptWithZeroColumn3();
        int previousPage = -1;
        for (const SheetRow& r : reads_.rows) {
            if (r.row < 512 || r.row > 716)
                continue;
            const bool kept = r.anyAboveZero() || (r.row == 540 && r.values[2] == 0) ||
                              (zeroKept.contains(r.row) && r.values[3] == 0);
            if (!kept)
                continue;
            // The header comes before the row, since the row may need the letter and the marker it
            // sets.
            if (r.page != previousPage) {
                previousPage = r.page;
                header(r);
            }
            writeLaterPageRow(r);
        }
    }
};

} // namespace

// Reads a whole group of persons with three queries and sorts the results into one entry for each
// person. An entry arises on the first row found, so a person with nothing in any of the three has
// none in the result.
QHash<int, EmployeeReads> ReadEmployees(SheetContext& context, const QList<int>& personIds)
{
    QHash<int, EmployeeReads> reads;
    if (personIds.isEmpty())
        return reads;
    reads.reserve(personIds.size());
    // The ids are the program's own numbers, written into the statement.
    const QString ids = idList(personIds);
    QString columns;
    for (int i = 1; i <= 12; ++i)
        columns += QStringLiteral(", j.ertek_%1").arg(i);
    // The join takes the page from the year's row table, so a row number without an entry there
    // for that year is left out. The order by row and copy is what the page changes in the writer
    // depend on.
    platform::Query rows(
        context.instance,
        QStringLiteral("SELECT j.szem_id, j.sor, j.lap, b.lap AS oldal%1 FROM zrk_0608_j j JOIN zrk_0608_b b "
                       "ON b.ev = j.ev AND b.sor = j.sor WHERE j.szem_id IN (%2) AND j.ev = :ev AND j.ho = "
                       ":ho AND (j.sor BETWEEN 300 AND 444 OR j.sor BETWEEN 512 AND 716) ORDER BY j.szem_id, "
                       "j.sor, j.lap")
            .arg(columns, ids));
    rows.bind(QStringLiteral("ev"), context.period.yearNumber())
        .bind(QStringLiteral("ho"), context.period.monthNumber());
    rows.open();
    for (rows.first(); !rows.eof(); rows.next())
        reads[rows.field(0).asInt()].rows << sheetRowOf(rows);
    rows.close();

    platform::Query tv(context.instance,
                       QStringLiteral("SELECT szem_id, kodch, kodch2 FROM zrk_kszt3 WHERE szem_id IN (%1) "
                                      "AND tipus = :tipus ORDER BY szem_id, kodch")
                           .arg(ids));
    tv.bind(QStringLiteral("tipus"), QStringLiteral("TV"));
    tv.open();
    // Only the first row of each person counts, which by the ordering is the one that sorts first
    // by kodch.
    for (tv.first(); !tv.eof(); tv.next()) {
        EmployeeReads& person = reads[tv.field(0).asInt()];
        if (person.hasTvRecord)
            continue;
        person.hasTvRecord = true;
        person.tvCode = tv.field(1).asString();
        person.tvCode2 = tv.field(2).asString();
    }
    tv.close();

    // For each of the three rows this counts the copies and those with a non-zero column 3. The
    // pair feeds the "I" or "N" marks that header() asks for through copies().
    platform::Query marks(
        context.instance,
        QStringLiteral(
            "SELECT szem_id, sor, COUNT(*), SUM(CASE WHEN COALESCE(ertek_3, 0) <> 0 THEN 1 ELSE 0 "
            "END) FROM zrk_0608_j WHERE szem_id IN (%1) AND ev = :ev AND ho = :ho AND sor IN (560, "
            "599, 621) GROUP BY szem_id, sor")
            .arg(ids));
    marks.bind(QStringLiteral("ev"), context.period.yearNumber())
        .bind(QStringLiteral("ho"), context.period.monthNumber());
    marks.open();
    for (marks.first(); !marks.eof(); marks.next())
        reads[marks.field(0).asInt()].markRows.insert(marks.field(1).asInt(),
                                                      {marks.field(2).asInt(), marks.field(3).asInt()});
    return reads;
}

// A new object for each person, so the written-so-far flags start clean; what passes from one
// sheet to the next is the context's state.
void WriteEmployeeSheet(SheetContext& context, const ReturnPerson& person, const EmployeeReads& reads,
                        QStringList& output)
{
    EmployeeSheet(context, person, reads, output).write();
}

} // namespace efiling
