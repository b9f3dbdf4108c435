/*
 * Prepares the database and run options for the work-list tests and reads finished pages back as
 * text. SetUp signs in through the base fixture and stores the company settings; wlist and
 * layoutRow then insert rows, and options() supplies a fixed clock and text measurer for the
 * report run. The three page readers share partText, which sorts bands into header, footer and
 * body.
 */
#include "WorkListTestBed.h"

#include "platform/data/Query.h"

#include <QDateTime>

namespace testsupport {

void WorkListTestBed::SetUp()
{
    // The base comes first because the settings below are stored through its data module.
    SessionFixture::SetUp();
    for (const auto& [key, value] :
         {std::pair{"PWHN", "Demo Kft."}, std::pair{"PWCIMI", "1111"}, std::pair{"PWCIMV", "Budapest"},
          std::pair{"PWCIMU", "Fő utca 1."}, std::pair{"PWADO", "12345678-2-41"}})
        dm().StoreSetting(QString::fromUtf8(key), QStringLiteral("C"), QString::fromUtf8(value), 40);
}

// The column list is built from the map keys, which go into the SQL as they are and so must be
// column names other than id and ssz. {"n1": 5, "ch0": "x"} gives "id, ssz, ch0, n1" with matching
// placeholders, as QVariantMap iterates in key order.
void WorkListTestBed::wlist(int id, int ssz, const QVariantMap& columns)
{
    QStringList names{QStringLiteral("id"), QStringLiteral("ssz")};
    QStringList params{QStringLiteral(":id"), QStringLiteral(":ssz")};
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        names << it.key();
        params << u':' + it.key();
    }
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_wlist (%1) VALUES (%2)")
                          .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("ssz"), ssz);
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        q.bind(it.key(), it.value());
    q.execSql();
}

void WorkListTestBed::layoutRow(int id, int apaId, int ssz, int blokk1, const QString& lista,
                                const QString& oszlop1, const QString& oszlop2)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_wlista1 (id, apa_id, ssz, blokk1, lista, oszlop1, oszlop2) "
                       "VALUES (:id, :apa, :ssz, :blokk1, :lista, :o1, :o2)"));
    // An omitted column text is a null QString and is stored as SQL NULL, while an empty but
    // non-null string is stored as text.
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("apa"), apaId)
        .bind(QStringLiteral("ssz"), ssz)
        .bind(QStringLiteral("blokk1"), blokk1)
        .bind(QStringLiteral("lista"), lista)
        .bind(QStringLiteral("o1"), oszlop1.isNull() ? QVariant() : QVariant(oszlop1))
        .bind(QStringLiteral("o2"), oszlop2.isNull() ? QVariant() : QVariant(oszlop2));
    q.execSql();
}

platform::ReportRunOptions WorkListTestBed::options() const
{
    platform::ReportRunOptions o;
    o.now = QDateTime(QDate(2024, 5, 6), QTime(14, 30, 0));
    // Points at the fixture's own member, so the options must not outlive the fixture.
    o.measurer = &measurer;
    return o;
}

namespace {

enum class Part { Header, Body, Footer };

QString partText(const platform::ReportPage& page, Part part)
{
    QStringList texts;
    for (const platform::ReportBand& band : page.bands) {
        // Whatever is neither page header nor page footer counts as body, which brings in the
        // column headings.
        const Part of = band.kind == platform::BandKind::PageHeader   ? Part::Header
                        : band.kind == platform::BandKind::PageFooter ? Part::Footer
                                                                      : Part::Body;
        if (of != part)
            continue;
        // A band owns no items; it names a run of itemCount entries in the page's shared list,
        // starting at firstItem.
        for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i) {
            const platform::ReportItem& item = page.items[static_cast<size_t>(i)];
            // Items of other kinds are skipped, but empty texts are kept, so a blank cell still
            // adds a separator.
            if (item.kind == platform::ReportItemKind::Text)
                texts << item.text;
        }
    }
    return texts.join(u'|');
}

} // namespace

QString headerText(const platform::ReportPage& page)
{
    return partText(page, Part::Header);
}

QString bodyText(const platform::ReportPage& page)
{
    return partText(page, Part::Body);
}

QString footerText(const platform::ReportPage& page)
{
    return partText(page, Part::Footer);
}

} // namespace testsupport
