/*
 * Starts the stored procedures of a summary mode and reads back what they leave under the list id.
 * A run checks the mode, the period and the person bounds, draws a new id, then calls the
 * procedures with that id and returns it; the id is what later reads, such as the wage lines,
 * select by. The person list works from the same choices but queries the person table itself,
 * without a run or an id. Refused input is thrown as SummaryError, while modes without a run give
 * an empty result.
 */
#include "queries/summaries/SummaryRun.h"

#include "efiling/files/StatisticsFiles.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "queries/summaries/SummaryModes.h"

#include <QSaveFile>

#include <utility>

namespace queries {

namespace {

// Surrounding blanks are accepted, so " 120 " gives 120. An empty text also fails the conversion,
// and it is tested first to get its own message. "12a" and a number too large for an int end in
// the second message.
int personBound(const QString& text, const QString& field)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (text.trimmed().isEmpty())
        throw SummaryError(QStringLiteral("A(z) „%1” mező üres: adjon meg egy személyi számot.").arg(field));
    if (!ok)
        throw SummaryError(QStringLiteral("A(z) „%1” mezőben csak számjegyek állhatnak (most: %2).")
                               .arg(field, text.trimmed()));
    return value;
}

// The typed list passes through trimmed but otherwise unchanged, for example ",101,205,".
QString codeList(const QString& typed)
{
    return typed.trimmed().isEmpty() ? QStringLiteral(",,") : typed.trimmed();
}

} // namespace

// The connection is held by reference and must outlive this object.
SummaryRun::SummaryRun(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

// The parameters are declared before the loop because the values are then set by parameter name.
// The order of the pairs therefore carries no meaning, but the names must match those of the
// procedure.
void SummaryRun::call(const QString& procedure, const QList<std::pair<QString, QVariant>>& values)
{
    platform::StoredProc proc(db_, procedure);
    proc.declareParameters();
    for (const auto& [name, value] : values)
        proc.param(name).setValue(value);
    proc.execProc();
}

std::optional<int> SummaryRun::run(const SummaryChoices& c)
{
    const SummaryMode* mode = findSummaryMode(c.mode);
    // Leaves before the checks below, so a mode without a run raises no error about its period or
    // persons.
    if (!mode || mode->output == SummaryOutput::None)
        return std::nullopt;
    if (c.start.year <= 0 || c.start.month <= 0)
        throw SummaryError(
            QStringLiteral("Nincs választható időszak: a bérszámfejtési naptárban nincs hónap a "
                           "folyó időszakig."));
    // Just these three modes send person bounds to their procedure. The others skip the parsing,
    // so a blank or bad text in the person fields does not stop them.
    const bool usesPersons = c.mode == u'O' || c.mode == u'j' || c.mode == u'v';
    const int personFrom = usesPersons ? personBound(c.personFrom, QStringLiteral("Dolgozó (-tól)")) : 0;
    const int personTo = usesPersons ? personBound(c.personTo, QStringLiteral("Dolgozó (-ig)")) : 0;

    const int id = nextId_();
    const QString y = QStringLiteral("@xbev");
    // The four range bounds are shared by several procedures that differ in the prefix: "@xb"
    // gives "@xbszervtol", "@" gives "@szervtol".
    const auto units = [&c](const QString& prefix) {
        return QList<std::pair<QString, QVariant>>{{prefix + QStringLiteral("szervtol"), c.unitFrom},
                                                   {prefix + QStringLiteral("szervig"), c.unitTo},
                                                   {prefix + QStringLiteral("kifhtol"), c.payPointFrom},
                                                   {prefix + QStringLiteral("kifhig"), c.payPointTo}};
    };
    switch (c.mode.unicode()) {
    case u'O':
    case u'v':
        call(c.mode == u'O' ? QStringLiteral("ZRK_haviossz")
                            : QStringLiteral("ZRK_lista_jarulek_bontas_2009"),
             QList<std::pair<QString, QVariant>>{
                 {QStringLiteral("@xbid"), id}, {y, c.start.year}, {QStringLiteral("@xbho"), c.start.month}} +
                 units(QStringLiteral("@xb")) +
                 QList<std::pair<QString, QVariant>>{{QStringLiteral("@xbszemtol"), personFrom},
                                                     {QStringLiteral("@xbszemig"), personTo},
                                                     {QStringLiteral("@xbevig"), c.end.year},
                                                     {QStringLiteral("@xbhoig"), c.end.month}});
        break;
    case u'B':
        // Takes a single pay point, the from-entry, and no units.
        call(QStringLiteral("ZRK_lista_bertabla_dyx"), {{QStringLiteral("@xbid"), id},
                                                        {y, c.start.year},
                                                        {QStringLiteral("@xbho"), c.start.month},
                                                        {QStringLiteral("@xbkifh"), c.payPointFrom}});
        break;
    case u's':
        call(QStringLiteral("ZRK_lista_startkartyasok"),
             {{QStringLiteral("@xbid"), id}, {y, c.start.year}, {QStringLiteral("@xbho"), c.start.month}});
        break;
    case u'j':
        // Here years and months travel as separate pairs, and the order goes through as chosen, -1
        // included.
        call(QStringLiteral("ZRK_jcanalII"),
             QList<std::pair<QString, QVariant>>{{QStringLiteral("@xbid"), id},
                                                 {QStringLiteral("@xbev1"), c.start.year},
                                                 {QStringLiteral("@xbev2"), c.end.year},
                                                 {QStringLiteral("@xbhonap1"), c.start.month},
                                                 {QStringLiteral("@xbhonap2"), c.end.month},
                                                 {QStringLiteral("@xbszemtol"), personFrom},
                                                 {QStringLiteral("@xbszemig"), personTo}} +
                 units(QStringLiteral("@xb")) +
                 QList<std::pair<QString, QVariant>>{{QStringLiteral("@xbjogcimek"), codeList(c.codes)},
                                                     {QStringLiteral("@xborder"), c.order}});
        break;
    case u'S':
    case u'U': {
        // Every month from the start to the end, across a year end too; 'S' takes the start month.
        const PayrollMonth last = c.mode == u'S' ? c.start : c.end;
        // Months are compared as year * 100 + month. From 2023.11 to 2024.02 the calls are made
        // for 202311, 202312, 202401 and 202402; after December the month goes back to 1 and the
        // year moves on, so no 202313 arises. The months share one list id.
        for (int year = c.start.year, month = c.start.month; year * 100 + month <= last.key();) {
            call(QStringLiteral("ZRK_lista_statisztika_havi"),
                 QList<std::pair<QString, QVariant>>{{QStringLiteral("@id"), id},
                                                     {QStringLiteral("@ev"), year},
                                                     {QStringLiteral("@ho"), month}} +
                     units(QStringLiteral("@")));
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
        // Called once, after the monthly calls, with the whole period and the same id.
        call(QStringLiteral("ZRK_lista_statisztika_havi_gy"), {{QStringLiteral("@id"), id},
                                                               {QStringLiteral("@evtol"), c.start.year},
                                                               {QStringLiteral("@evig"), last.year},
                                                               {QStringLiteral("@hotol"), c.start.month},
                                                               {QStringLiteral("@hoig"), last.month}});
        break;
    }
    case u'T':
    case u'J':
        // Both procedures take the start month and the "@" unit bounds but name the month
        // differently: 'T' uses "@ev" and "@ho", 'J' uses "@xbev" and "@xbhonap".
        call(c.mode == u'T' ? QStringLiteral("ZRK_lista_stat_havi") : QStringLiteral("ZRK_lista_jelenletiiv"),
             QList<std::pair<QString, QVariant>>{
                 {QStringLiteral("@id"), id},
                 {c.mode == u'T' ? QStringLiteral("@ev") : y, c.start.year},
                 {c.mode == u'T' ? QStringLiteral("@ho") : QStringLiteral("@xbhonap"), c.start.month}} +
                 units(QStringLiteral("@")));
        break;
    case u'e':
        call(QStringLiteral("ZRK_bak_x"), {{QStringLiteral("@xbid"), id},
                                           {QStringLiteral("@xbev1"), c.start.year},
                                           {QStringLiteral("@xbev2"), c.end.year},
                                           {QStringLiteral("@xbho1"), c.start.month},
                                           {QStringLiteral("@xbho2"), c.end.month}});
        break;
    default:
        return std::nullopt;
    }
    return id;
}

QStringList SummaryRun::wageLines(platform::Connection& instance, int listId)
{
    platform::Query q(instance, QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
    q.bind(QStringLiteral("id"), listId).open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next())
        lines << q[QStringLiteral("ch1")].asString();
    return lines;
}

QByteArray SummaryRun::wageFileBytes(const QStringList& lines)
{
    return efiling::TextFileBytes(lines);
}

// QSaveFile writes to a temporary file and replaces the target at commit, so a failed write leaves
// an existing file as it was. A short write counts as a failure too.
void SummaryRun::saveWageFile(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    const QByteArray bytes = wageFileBytes(lines);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SummaryError(QStringLiteral("A(z) %1 fájl nem menthető: %2").arg(path, file.errorString()));
}

// The dialog keeps this list beside its combo boxes and turns a chosen position back into a code,
// so the order returned here is the order shown.
QList<RangeCode> readRangeCodes(platform::Connection& instance, const QString& type)
{
    platform::Query q(instance, QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = :t ORDER BY kod"));
    q.bind(QStringLiteral("t"), type).open();
    QList<RangeCode> codes;
    for (q.first(); !q.eof(); q.next())
        codes.append({q[QStringLiteral("kod")].asInt(), q[QStringLiteral("nev")].asString()});
    return codes;
}

QList<ListedPerson> listPersons(platform::Connection& instance, const SummaryChoices& c)
{
    const SummaryMode* mode = findSummaryMode(c.mode);
    if (!mode)
        return {};
    QString sql = QStringLiteral("SELECT k.szemely, k.nev FROM zrk_kszt k WHERE k.szemely > 0");
    platform::Query q(instance);
    QList<std::pair<QString, QVariant>> binds;
    // These modes are narrowed by one pay point alone; the period, the units and the person bounds
    // play no part in their list.
    if (mode->showsPayPoint || c.mode == u's') {
        sql += QStringLiteral(" AND k.kifh = :kifh");
        binds << std::pair<QString, QVariant>{QStringLiteral("kifh"), c.payPointFrom};
    } else {
        bool ok1 = false;
        bool ok2 = false;
        // The list is rebuilt while the clerk is typing, so an unfinished bound gives an empty
        // list here, where run() would throw.
        const int from = c.personFrom.trimmed().toInt(&ok1);
        const int to = c.personTo.trimmed().toInt(&ok2);
        if (!ok1 || !ok2)
            return {};
        // A person needs at least one zrk_jogc row within the period to be listed; EXISTS keeps
        // several such rows from repeating the person.
        sql += QStringLiteral(
            " AND k.szerv BETWEEN :szt AND :szi AND k.kifh BETWEEN :kt AND :ki AND k.szemely BETWEEN "
            ":pt AND :pi AND EXISTS (SELECT 1 FROM zrk_jogc j WHERE j.szem_id = k.szem_id AND j.ev "
            "* 100 + j.honap BETWEEN :from AND :to)");
        // Modes that do not count persons by the whole period look at the start month alone.
        const int last = mode->personsByPeriod ? c.end.key() : c.start.key();
        binds << std::pair<QString, QVariant>{QStringLiteral("szt"), c.unitFrom}
              << std::pair<QString, QVariant>{QStringLiteral("szi"), c.unitTo}
              << std::pair<QString, QVariant>{QStringLiteral("kt"), c.payPointFrom}
              << std::pair<QString, QVariant>{QStringLiteral("ki"), c.payPointTo}
              << std::pair<QString, QVariant>{QStringLiteral("pt"), from}
              << std::pair<QString, QVariant>{QStringLiteral("pi"), to}
              << std::pair<QString, QVariant>{QStringLiteral("from"), c.start.key()}
              << std::pair<QString, QVariant>{QStringLiteral("to"), last};
        // The cut-off day itself counts as having left: with 2024.03.31, an exit on that day
        // belongs to 'I' and one on 2024.04.01 to the other side, as does a person without an exit
        // date.
        if (mode->codesPage && c.cutOff.isValid()) {
            // The analytics show those who left by the cut-off, or those who did not.
            sql += c.cutOffDirection == u'I' ? QStringLiteral(" AND k.kilep IS NOT NULL AND k.kilep <= :cut")
                                             : QStringLiteral(" AND (k.kilep IS NULL OR k.kilep > :cut)");
            binds << std::pair<QString, QVariant>{QStringLiteral("cut"), c.cutOff};
        }
    }
    // The statement is complete only now, so the collected values are bound after it is set. The
    // person number gives equal names a fixed order.
    q.setSql(sql + QStringLiteral(" ORDER BY k.nev COLLATE hu, k.szemely"));
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    q.open();
    QList<ListedPerson> persons;
    for (q.first(); !q.eof(); q.next())
        persons.append({q[QStringLiteral("szemely")].asInt(), q[QStringLiteral("nev")].asString()});
    return persons;
}

} // namespace queries
