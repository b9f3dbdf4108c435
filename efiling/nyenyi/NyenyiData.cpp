/*
 * Reads and writes the records of one data year: the persons, their master data and their rows of
 * four kinds in zrk_nyedat. The column lists per kind steer both directions: rows() selects by
 * them and keys the values by column name, and saveRow() accepts only names from them. Saving
 * finds a row by its id, so rows() first lets giveRowsIds() number rows that have none. The
 * connection and the year are the only state held, so each call goes to the database again. The
 * static checks at the end work on values already read.
 */
#include "efiling/nyenyi/NyenyiData.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace efiling {

using platform::Query;

const QStringList& NyenyiData::baseColumns()
{
    static const QStringList columns{QStringLiteral("munkaido"), QStringLiteral("oraszam"),
                                     QStringLiteral("mtol"),     QStringLiteral("mig"),
                                     QStringLiteral("feor"),     QStringLiteral("feornev"),
                                     QStringLiteral("feortol"),  QStringLiteral("feorig"),
                                     QStringLiteral("alkmin1"),  QStringLiteral("neme")};
    return columns;
}

// The order carries meaning. The window treats the entries from index 3 on as amounts, and its
// grid shows the first nine, so a new column must not be put in without regard to these positions.
const QStringList& NyenyiData::paymentColumns()
{
    static const QStringList columns{
        QStringLiteral("enap"),     QStringLiteral("unap"),     QStringLiteral("napok"),
        QStringLiteral("nyjalap1"), QStringLiteral("nyjalap2"), QStringLiteral("nyjlev"),
        QStringLiteral("nyjbef"),   QStringLiteral("tbjalapn"), QStringLiteral("tbjlevn"),
        QStringLiteral("k15_alap"), QStringLiteral("k15_lev"),  QStringLiteral("k15_bef"),
        QStringLiteral("k25_alap"), QStringLiteral("k25_lev"),  QStringLiteral("k25_bef")};
    return columns;
}

const QStringList& NyenyiData::uncoveredColumns()
{
    static const QStringList columns{QStringLiteral("kiestol"), QStringLiteral("kiesig"),
                                     QStringLiteral("kiesok")};
    return columns;
}

const QStringList& NyenyiData::membershipColumns()
{
    static const QStringList columns{QStringLiteral("penztar"), QStringLiteral("pbelep"),
                                     QStringLiteral("pkilep")};
    return columns;
}

// 'T' has no case of its own: it and any unknown kind get the membership columns.
const QStringList& NyenyiData::columnsOf(QChar kind)
{
    switch (kind.unicode()) {
    case u'S':
        return NyenyiData::baseColumns();
    case u'J':
        return NyenyiData::paymentColumns();
    case u'K':
        return NyenyiData::uncoveredColumns();
    default:
        return NyenyiData::membershipColumns();
    }
}

namespace {

// The id closes each order, so rows with equal dates keep the same sequence from one reading to
// the next.
QString orderOf(QChar kind)
{
    switch (kind.unicode()) {
    case u'S':
        return QStringLiteral("enap, mtol, id");
    case u'J':
        return QStringLiteral("enap, id");
    case u'K':
        return QStringLiteral("kiestol, id");
    default:
        return QStringLiteral("pbelep, id");
    }
}

} // namespace

QList<NyenyiData::Person> NyenyiData::persons() const
{
    Query q(instance_,
            QStringLiteral("SELECT szem_id, szemely, nev, enev, alkmin1, feor, anyeba FROM zrk_kszt WHERE "
                           "belep < :next ORDER BY szemely"));
    // The bound is the first day of the next year, exclusive: for 2009 it is 2010.01.01, so an
    // entry on 2009.12.31 still counts. A person with no entry date does not satisfy the
    // comparison and is left out.
    q.bind(QStringLiteral("next"), QDate(year_ + 1, 1, 1)).open();
    QList<Person> list;
    for (q.first(); !q.eof(); q.next()) {
        Person p;
        p.id = q.field(0).asInt();
        p.number = q.field(1).asInt();
        p.name = q.field(2).asString();
        p.prefix = q.field(3).asString();
        p.quality = q.field(4).asString().trimmed();
        p.feor = q.field(5).asString().trimmed();
        // Null is kept apart from a number, because the list shows an empty cell for it.
        p.lastYear = q.field(6).isNull() ? QVariant() : QVariant(q.field(6).asInt());
        list << p;
    }
    return list;
}

NyenyiData::Master NyenyiData::master(int person) const
{
    Query q(instance_,
            QStringLiteral("SELECT tajsz, szuldat, szulh, anev, lnev, allamp, anyeba FROM zrk_kszt WHERE "
                           "szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    Master m;
    // An unknown person gives an empty record, without the default citizenship set further down.
    if (q.isEmpty())
        return m;
    m.insurance = q.field(0).asString().trimmed();
    m.born = q.field(1).asDate();
    m.birthPlace = q.field(2).asString().trimmed();
    m.mother = q.field(3).asString().trimmed();
    m.birthName = q.field(4).asString().trimmed();
    m.citizenship = q.field(5).asString().trimmed();
    if (m.citizenship.isEmpty())
        m.citizenship = QStringLiteral("HUN");
    m.lastYear = q.field(6).isNull() ? QVariant() : QVariant(q.field(6).asInt());
    return m;
}

// Although const, this changes the database. It copies the rows lacking an id with a fresh
// negative one and then deletes the originals.
void NyenyiData::giveRowsIds(int person) const
{
    Query missing(
        instance_,
        QStringLiteral("SELECT COUNT(*) FROM zrk_nyedat WHERE szem_id = :p AND ev = :ev AND id IS NULL"));
    missing.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year_).open();
    // Usually there is nothing to number, and the reading goes on without a transaction.
    if (missing.field(0).asInt() == 0)
        return;
    // Rows written without an id (by hand or by an older program) get ids below zero, below every id the
    // sequence hands out, in one transaction.
    QStringList columns{QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("rjel")};
    // The columns of all four kinds are copied, whatever the row's own kind. The originals are
    // deleted afterwards, so a column missing from these lists would lose its value here.
    for (QChar kind : {u'S', u'J', u'K', u'T'})
        columns << columnsOf(kind);
    QStringList values;
    for (const QString& c : columns)
        values << QStringLiteral("d.") + c;
    platform::TransactionGuard guard(instance_);
    // Numbering goes down from the table's lowest id, or from 0 when none is negative. With a
    // lowest id of -3, two rows become -4 and -5; with only positive ids they become -1 and -2.
    Query copy(instance_,
               QStringLiteral("INSERT INTO zrk_nyedat (id, %1) SELECT m.alap - ROW_NUMBER() OVER (ORDER BY "
                              "d.rjel, d.enap, d.mtol, d.kiestol, d.pbelep), %2 FROM zrk_nyedat d CROSS "
                              "JOIN (SELECT CASE WHEN MIN(id) < 0 THEN MIN(id) ELSE 0 END AS alap FROM "
                              "zrk_nyedat) m WHERE d.id IS NULL AND d.szem_id = :p AND d.ev = :ev")
                   .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    copy.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year_).execSql();
    // The copies have ids by now, so the condition meets only the originals. Without this step
    // each row would be there twice.
    Query drop(instance_,
               QStringLiteral("DELETE FROM zrk_nyedat WHERE id IS NULL AND szem_id = :p AND ev = :ev"));
    drop.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year_).execSql();
    guard.commit();
}

QList<NyenyiData::Row> NyenyiData::rows(int person, QChar kind) const
{
    // Has to come before the query, since saveRow() can only reach a row by its id.
    giveRowsIds(person);
    const QStringList& columns = columnsOf(kind);
    Query q(instance_,
            QStringLiteral("SELECT id, %1 FROM zrk_nyedat WHERE szem_id = :p AND ev = :ev AND rjel = :kind "
                           "ORDER BY %2")
                .arg(columns.join(QStringLiteral(", ")), orderOf(kind)));
    q.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year_)
        .bind(QStringLiteral("kind"), QString(kind))
        .open();
    QList<Row> list;
    for (q.first(); !q.eof(); q.next()) {
        Row row;
        row.id = q.field(0).asInt();
        // Field 0 is the id, so the column at index c of the list is field c + 1.
        for (int c = 0; c < columns.size(); ++c)
            row.values.insert(columns.at(c), q.field(c + 1).value());
        list << row;
    }
    return list;
}

// Runs the stored procedure for the whole year, not for a single person.
void NyenyiData::collect() const
{
    platform::StoredProc proc(instance_, QStringLiteral("ZRK_nyenyi_gyujt"));
    proc.declareParameters();
    proc.param(QStringLiteral("@ev")).setValue(year_);
    proc.execProc();
}

void NyenyiData::saveLastYear(int person, const QVariant& year) const
{
    Query q(instance_, QStringLiteral("UPDATE zrk_kszt SET anyeba = :ev WHERE szem_id = :p"));
    // A null year is bound as a null of type Int, so the parameter has a type even without a
    // value.
    q.bind(QStringLiteral("ev"), year.isNull() ? QVariant(QMetaType(QMetaType::Int)) : year)
        .bind(QStringLiteral("p"), person)
        .execSql();
}

void NyenyiData::saveRow(int person, QChar kind, int rowId, const QVariantMap& values) const
{
    const QStringList& allowed = columnsOf(kind);
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The column names become part of the statement text, where they cannot be bound, so a
        // name outside the kind's list stops the save before any SQL is run.
        if (!allowed.contains(it.key()))
            throw std::logic_error("a column outside the kind's list");
        // Both places take the same name, as in "mtol = :mtol". None of the listed columns is
        // called row_id, p, ev or kind, so these stay free for the condition.
        sets << QStringLiteral("%1 = :%1").arg(it.key());
    }
    if (sets.isEmpty())
        return;
    // Person, year and kind are checked besides the id, so an id that belongs to another person or
    // kind changes nothing.
    Query q(instance_,
            QStringLiteral("UPDATE zrk_nyedat SET %1 WHERE id = :row_id AND szem_id = :p AND ev = :ev AND "
                           "rjel = :kind")
                .arg(sets.join(QStringLiteral(", "))));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.bind(QStringLiteral("row_id"), rowId)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year_)
        .bind(QStringLiteral("kind"), QString(kind))
        .execSql();
}

// Both faults can appear together: quality "99" with an empty FEOR gives " Hibás alkalmazás
// minősége kód 99 Hiányzik a FEOR!".
QString NyenyiData::checkLine(const QString& quality, const QString& feor)
{
    static const QStringList valid{QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("41"),
                                   QStringLiteral("21"), QStringLiteral("26"), QStringLiteral("38"),
                                   QStringLiteral("43")};
    QString line;
    if (!valid.contains(quality.trimmed()))
        line = QStringLiteral(" Hibás alkalmazás minősége kód ") + quality.trimmed();
    if (feor.trimmed().isEmpty())
        line += QStringLiteral(" Hiányzik a FEOR!");
    return line;
}

bool NyenyiData::leftOut(const QVariant& lastYear)
{
    return lastYear.isNull() || lastYear.toInt() < 2009;
}

// Quality 21 passes checkLine() as a valid code and is still marked here. The test for an empty
// FEOR relies on persons() having trimmed it.
bool NyenyiData::markedRed(const Person& p)
{
    return p.quality == QLatin1String("21") || p.feor.isEmpty();
}

// The limit is one year later than in leftOut(): a last year of 2009 is marked yellow but not left
// out.
bool NyenyiData::markedYellow(const Person& p)
{
    return (p.lastYear.isNull() ? 0 : p.lastYear.toInt()) < 2010;
}

} // namespace efiling
