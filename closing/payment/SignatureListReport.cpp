#include "closing/payment/PaymentReports.h"
#include "platform/data/NumberText.h"

#include "core/worklist/CompanyBlock.h"
#include "core/worklist/WorkListDataSets.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/report/LayoutBook.h"
#include "reports/ReportTemplates.h"

#include <map>

namespace payment {

namespace {

const platform::LayoutBook& layouts()
{
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfAlairolista_rep")));
    return book;
}

// Whole forints with thousands grouping ("1 234 567").
QString grouped(qint64 value)
{
    return platform::GroupedWholeNumber(value);
}

qint64 whole(const platform::Field& field)
{
    return qRound64(field.asString().toDouble());
}

struct Denomination {
    QString name;
    qint64 count = 0;
    qint64 amount = 0;
};

// The denomination lines of one group of rows (a pay place, a unit or all), by sort key, and the money
// total (count x face value).
struct DenominationGroup {
    std::map<qint64, Denomination> byKey;
    qint64 total = 0;
};

} // namespace

QList<DenominationLine> SignatureListReport::denominationLines(platform::Connection& db, int listId)
{
    platform::Query head(db, QStringLiteral("SELECT nt0 FROM zrk_wlist WHERE id = :id AND ssz = 0"));
    head.bind(QStringLiteral("id"), listId);
    head.open();
    const int breakPoint = head.isEmpty() ? 0 : head.field(0).asString().trimmed().toInt();

    platform::Query rows(db, QStringLiteral("SELECT ch0, n1, n2, k0, k2, n10, n11 FROM zrk_wlist "
                                            "WHERE id = :id AND ssz > 0 ORDER BY ssz"));
    rows.bind(QStringLiteral("id"), listId);
    rows.open();
    std::map<qint64, DenominationGroup> groups; // by pay place or unit code; one group without break
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 group = breakPoint == 1   ? whole(rows.field(5))
                             : breakPoint == 2 ? whole(rows.field(6))
                                               : 0;
        DenominationGroup& g = groups[group];
        Denomination& d = g.byKey[whole(rows.field(3))];
        d.name = rows.field(0).asString();
        d.count += whole(rows.field(1));
        d.amount += whole(rows.field(2));
        g.total += whole(rows.field(1)) * whole(rows.field(4));
    }

    QList<DenominationLine> lines;
    if (breakPoint != 1 && breakPoint != 2) {
        for (const auto& [key, d] : groups[0].byKey)
            lines.append({d.name, grouped(d.count), grouped(d.amount)});
        lines.append({QStringLiteral("Összesen :"), QStringLiteral("0"), grouped(groups[0].total)});
        return lines;
    }
    platform::Query name(db, QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :tipus AND kod = :kod"));
    for (const auto& [code, g] : groups) {
        name.bind(QStringLiteral("tipus"), breakPoint == 1 ? QStringLiteral("K") : QStringLiteral("S"))
            .bind(QStringLiteral("kod"), code);
        name.open();
        lines.append({name.isEmpty() ? QString::number(code) : name.field(0).asString().trimmed(),
                      QStringLiteral("db"), QStringLiteral("Ft")});
        for (const auto& [key, d] : g.byKey)
            lines.append({d.name, grouped(d.count), grouped(d.amount)});
        lines.append({QStringLiteral("Összesen :"), QString(), grouped(g.total)});
    }
    return lines;
}

QString SignatureListReport::denominationHeading(platform::Connection& db, int listId)
{
    platform::Query head(db, QStringLiteral("SELECT k1, k2, ch0 FROM zrk_wlist WHERE id = :id AND ssz = 0"));
    head.bind(QStringLiteral("id"), listId);
    head.open();
    if (head.isEmpty())
        return QString();
    return QStringLiteral("Időszak: ") +
           QString::number(whole(head.field(0))).rightJustified(5, QLatin1Char(' ')) +
           QStringLiteral(";  Kifizetésszám : ") +
           QString::number(whole(head.field(1))).rightJustified(4, QLatin1Char(' ')) + QStringLiteral("   ") +
           head.field(2).asString();
}

platform::ReportData SignatureListReport::openData(platform::Connection& db, int listId, QChar letter)
{
    using worklist::openListQuery;
    platform::ReportData data;
    if (letter == u'A') {
        data.addDataSet(
            QStringLiteral("head"),
            openListQuery(
                db, QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE id = :id AND nt0 = '0' ORDER BY ssz"),
                listId));
        data.addDataSet(
            QStringLiteral("persons"),
            openListQuery(db,
                          QStringLiteral("SELECT szemely, nev, n1, n2, n3, ch1 FROM zrk_wlist WHERE id = :id "
                                         "AND nt0 = '2' ORDER BY ssz"),
                          listId));
        data.addDataSet(
            QStringLiteral("totals"),
            openListQuery(db,
                          QStringLiteral("SELECT nev, n1, n2 FROM zrk_wlist WHERE id = :id AND nt0 = '3' "
                                         "ORDER BY ssz"),
                          listId));
    } else if (letter == u'C') {
        auto lines = std::make_shared<platform::MemoryDataSet>(
            QStringList{QStringLiteral("ch0"), QStringLiteral("ch1"), QStringLiteral("ch2")});
        for (const DenominationLine& line : denominationLines(db, listId))
            lines->addRow({line.ch0, line.ch1, line.ch2});
        data.addDataSet(QStringLiteral("lines"), lines);
        data.setVariable(QStringLiteral("heading"), denominationHeading(db, listId));
    } else if (letter == u'S') {
        data.addDataSet(
            QStringLiteral("lines"),
            openListQuery(db,
                          QStringLiteral("SELECT ch0, ch1, ch3, ch4, n3 FROM zrk_wlist WHERE id = :id "
                                         "ORDER BY ssz, nt1"),
                          listId));
    }
    CompanyBlock::read(db).setListVariables(data);
    return data;
}

std::optional<platform::ReportDocument> SignatureListReport::build(platform::Connection& db, int listId,
                                                                   QChar letter,
                                                                   const platform::ReportRunOptions& options)
{
    if (letter != u'A' && letter != u'C' && letter != u'S')
        return std::nullopt;
    return platform::ReportEngine::run(*layouts().layout(QString(letter)), openData(db, listId, letter),
                                       options);
}

} // namespace payment
