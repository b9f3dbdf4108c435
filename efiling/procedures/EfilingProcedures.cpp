// Stand-ins of the e-filing subsystem's procedures: the lines of the NYENYI import XML, which the
// authority file writer frames and reads back from the work list.
#include "efiling/procedures/EfilingProcedures.h"

#include "core/settings/InstanceSettings.h"
#include "database/ProcParameters.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

namespace database {

namespace {

using platform::Connection;
using platform::ParamDirection;
using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

using procparams::in;

QString escaped(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

// Appends lines to a work list after its last ordinal, through one prepared statement of the call. The
// lines are written one by one because each is an XML element made from a different record kind of
// the person (escaped text, dates as the schema writes them), not a row of one query.
class ListLines {
public:
    ListLines(Connection& c, int listId)
        : listId_(listId),
          insert_(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (:id, :ssz, :ch0)"))
    {
        Query last(c, QStringLiteral("SELECT MAX(ssz) FROM zrk_wlist WHERE id = :id"));
        last.bind(QStringLiteral("id"), listId).open();
        next_ = last.field(0).asInt() + 1;
    }
    void line(const QString& text)
    {
        insert_.bind(QStringLiteral("id"), listId_)
            .bind(QStringLiteral("ssz"), next_++)
            .bind(QStringLiteral("ch0"), text);
        insert_.execSql();
    }
    // `<tag>value</tag>` after the blanks, the value escaped; nothing for an empty value.
    void element(int blanks, const QString& tag, const QString& value)
    {
        if (value.trimmed().isEmpty())
            return;
        line(QStringLiteral("%1<%2>%3</%2>")
                 .arg(QString(blanks, QLatin1Char(' ')), tag, escaped(value.trimmed())));
    }

private:
    int listId_;
    Query insert_;
    int next_ = 1;
};

QString dateText(const platform::Field& field)
{
    const QDate d = field.asDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Whole forints of an amount column, exactly: the decimal text rounded at its first fraction digit,
// a half away from zero.
QString wholeAmount(const platform::Field& field)
{
    if (field.isNull())
        return {};
    const QVariant& value = field.value();
    QString text = value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'f', 2)
                                                       : value.toString().trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    qint64 whole = (dot < 0 ? text : text.left(dot)).toLongLong();
    if (dot >= 0 && dot + 1 < text.size() && text.at(dot + 1) >= QLatin1Char('5'))
        ++whole;
    return QString::number(negative && whole != 0 ? -whole : whole);
}

int dataYear(ProcedureContext& ctx)
{
    return ctx.inText(QStringLiteral("@ev")).trimmed().left(4).toInt();
}

// The header of the file: the employer and the data year. The entrepreneurs' header carries the
// individual's tax id as well.
void writeHeader(ProcedureContext& ctx, bool entrepreneur)
{
    Connection& c = ctx.connection();
    ListLines out(c, ctx.inInt(QStringLiteral("@wlist_id")));
    InstanceSettings settings(c);
    out.line(QStringLiteral("<fejlec>"));
    out.line(QStringLiteral(" <foglalkoztato>"));
    out.element(2, QStringLiteral("adoszam"), settings.read(QStringLiteral("PWADO")));
    out.element(2, QStringLiteral("nev"), settings.read(QStringLiteral("PWHN")));
    const QString individual = settings.read(QStringLiteral("PWADOJEL"));
    if (entrepreneur && individual.size() > 3)
        out.element(2, QStringLiteral("adoazonosito"), individual);
    out.line(QStringLiteral(" </foglalkoztato>"));
    out.element(1, QStringLiteral("targyev"), QString::number(dataYear(ctx)));
    out.line(QStringLiteral("</fejlec>"));
}

// ZRK_xml_nyenyi_fej: the header lines of the employees' file under @wlist_id.
void employeesHeader(ProcedureContext& ctx)
{
    writeHeader(ctx, false);
}

// ZRK_xml_nyenyi_fej2: the header lines of the individual entrepreneurs' file.
void entrepreneursHeader(ProcedureContext& ctx)
{
    writeHeader(ctx, true);
}

// The person's identity lines.
void writeIdentity(ListLines& out, Connection& c, int person, int blanks)
{
    Query q(c, QStringLiteral("SELECT tajsz, adosz, nev, lnev, anev, szulh, szuldat FROM zrk_kszt WHERE "
                              "szem_id = :szem"));
    q.bind(QStringLiteral("szem"), person).open();
    if (q.isEmpty())
        return;
    out.element(blanks, QStringLiteral("taj"), q.field(0).asString());
    out.element(blanks, QStringLiteral("adoazonosito"), q.field(1).asString());
    out.element(blanks, QStringLiteral("nev"), q.field(2).asString());
    out.element(blanks, QStringLiteral("szuletesiNev"), q.field(3).asString());
    out.element(blanks, QStringLiteral("anyjaNeve"), q.field(4).asString());
    out.element(blanks, QStringLiteral("szuletesiHely"), q.field(5).asString());
    out.element(blanks, QStringLiteral("szuletesiDatum"), dateText(q.field(6)));
}

// The person's contribution periods ('J' rows of the year) and excluded periods ('K' rows).
void writePeriods(ListLines& out, Connection& c, int person, int year, int blanks)
{
    const QString pad(blanks, QLatin1Char(' '));
    Query pay(c,
              QStringLiteral("SELECT enap, unap, napok, nyjalap1, nyjalap2, nyjlev, nyjbef FROM zrk_nyedat "
                             "WHERE szem_id = :szem AND ev = :ev AND rjel = 'J' ORDER BY enap"));
    pay.bind(QStringLiteral("szem"), person).bind(QStringLiteral("ev"), year).open();
    for (pay.first(); !pay.eof(); pay.next()) {
        out.line(pad + QStringLiteral("<jogviszonyIdoszak>"));
        out.element(blanks + 1, QStringLiteral("kezdete"), dateText(pay.field(0)));
        out.element(blanks + 1, QStringLiteral("vege"), dateText(pay.field(1)));
        out.element(blanks + 1, QStringLiteral("napok"), pay.field(2).asString());
        out.element(blanks + 1, QStringLiteral("jarulekalap"), wholeAmount(pay.field(3)));
        out.element(blanks + 1, QStringLiteral("jutalomAlap"), wholeAmount(pay.field(4)));
        out.element(blanks + 1, QStringLiteral("jarulek"), wholeAmount(pay.field(5)));
        out.element(blanks + 1, QStringLiteral("befizetettJarulek"), wholeAmount(pay.field(6)));
        out.line(pad + QStringLiteral("</jogviszonyIdoszak>"));
    }
    Query excluded(
        c, QStringLiteral("SELECT kiestol, kiesig, kiesok FROM zrk_nyedat WHERE szem_id = :szem AND ev "
                          "= :ev AND rjel = 'K' ORDER BY kiestol"));
    excluded.bind(QStringLiteral("szem"), person).bind(QStringLiteral("ev"), year).open();
    for (excluded.first(); !excluded.eof(); excluded.next()) {
        out.line(pad + QStringLiteral("<kiesettIdo>"));
        out.element(blanks + 1, QStringLiteral("kezdete"), dateText(excluded.field(0)));
        out.element(blanks + 1, QStringLiteral("vege"), dateText(excluded.field(1)));
        out.element(blanks + 1, QStringLiteral("ok"), excluded.field(2).asString());
        out.line(pad + QStringLiteral("</kiesettIdo>"));
    }
}

// ZRK_xml_nyenyi_adat: one employee's lines (identity, contribution and excluded periods of the year).
void employeeLines(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    ListLines out(c, ctx.inInt(QStringLiteral("@wlist_id")));
    out.line(QStringLiteral("  <biztositott>"));
    writeIdentity(out, c, person, 3);
    writePeriods(out, c, person, dataYear(ctx), 3);
    out.line(QStringLiteral("  </biztositott>"));
}

// ZRK_xml_nyenyi_adat2: one individual entrepreneur's lines. The first call of a list opens the
// document blocks that the writer closes after the last person.
void entrepreneurLines(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@wlist_id"));
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    const QString opening = QStringLiteral("  <biztositottOkmanyaival>");
    Query opened(c, QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id AND ch0 = :ch0"));
    opened.bind(QStringLiteral("id"), listId).bind(QStringLiteral("ch0"), opening).open();
    ListLines out(c, listId);
    if (opened.field(0).asInt() == 0) {
        out.line(opening);
        out.line(QStringLiteral("   <nyenyiOkmany>"));
        out.line(QStringLiteral("    <egyeniVallalkozoSajatTevekenyseg>"));
        out.line(QStringLiteral("     <foTevekenyseg>"));
    }
    out.line(QStringLiteral("      <vallalkozo>"));
    writeIdentity(out, c, person, 7);
    writePeriods(out, c, person, dataYear(ctx), 7);
    out.line(QStringLiteral("      </vallalkozo>"));
}

// ZRK_xml_nyenyi_tisztit: takes the empty lines out of the list before the writer closes it.
void cleanList(ProcedureContext& ctx)
{
    Query q(ctx.connection(),
            QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id AND (ch0 IS NULL OR TRIM(ch0) = '')"));
    q.bind(QStringLiteral("id"), ctx.inInt(QStringLiteral("@wlist_id"))).execSql();
}

} // namespace

void registerEfilingProcedures(platform::ProcedureRegistry& registry)
{
    const QList<ProcParameter> header{in(QStringLiteral("@ev"), ParamType::Text, 16),
                                      in(QStringLiteral("@wlist_id"), ParamType::Integer)};
    QList<ProcParameter> person = header;
    person << in(QStringLiteral("@szem_id"), ParamType::Integer);
    registerReturnCheckProcedure(registry);
    registerRehabProcedure(registry);
    registerNyenyiCollection(registry);
    registry.add({QStringLiteral("ZRK_xml_nyenyi_fej"), header, &employeesHeader});
    registry.add({QStringLiteral("ZRK_xml_nyenyi_fej2"), header, &entrepreneursHeader});
    registry.add({QStringLiteral("ZRK_xml_nyenyi_adat"), person, &employeeLines});
    registry.add({QStringLiteral("ZRK_xml_nyenyi_adat2"), person, &entrepreneurLines});
    registry.add({QStringLiteral("ZRK_xml_nyenyi_tisztit"),
                  {in(QStringLiteral("@wlist_id"), ParamType::Integer)},
                  &cleanList});
}

} // namespace database
