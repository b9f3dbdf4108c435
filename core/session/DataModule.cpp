/*
 * Holds the program's database connections and stored-procedure calls, and offers routines for
 * ids, settings, checks and the shared pay elements on top of them. DataModuleCreate opens the
 * instance database, then the common one, and reads from the latter which database supplies the
 * pay elements, so this order matters. The constructor declares the procedure parameters that
 * later routines fill by name or by position. IsReadOnlySession decides whether the connections
 * are read-only, whether schemas may be upgraded and whether the start-up steps write.
 */
#include "core/session/DataModule.h"

#include "core/session/SessionState.h"
#include "core/session/StateCounts.h"
#include "core/settings/InstanceSettings.h"
#include "database/SchemaBuilder.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"

#include <stdexcept>

using platform::DbError;
using platform::ParamDirection;
using platform::ParamType;
using platform::Query;

namespace {

// An empty setting counts as 0. Anything else must be a whole number that fits an int: "12" gives
// 12, while "12a" and "3000000000" throw std::invalid_argument.
int parseSettingInt(const QString& value)
{
    if (value.isEmpty())
        return 0;
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("'%1' is not a valid integer value").arg(value).toStdString());
    return n;
}

} // namespace

TDataModule1::TDataModule1(const platform::ProcedureRegistry& procedures)
{
    // The connections are given the address of the registry, not a copy, so it must outlive this
    // module.
    for (platform::Connection* c : {&adoPeldany, &adoKozos, &adoJogcim, &adoLumivar})
        c->setProcedures(&procedures);
    adoPeldany.setTimeout(30);
    DeclareProcedures();
}

// The order of the declarations is part of the contract: several routines address parameters by
// position, counted from 1. PersonNamePart, for instance, reads its result from param(4), which is
// @vissza, so a new parameter put before it would shift the result.
void TDataModule1::DeclareProcedures()
{
    ADOStoredProc1.addParameter(QStringLiteral("@idseq_val"), ParamType::Integer,
                                ParamDirection::InputOutput);
    adoAdoazon_ell.addParameter(QStringLiteral("@adosz"), ParamType::Text, ParamDirection::Input, 11);
    adoAdoazon_ell.addParameter(QStringLiteral("@szuldat"), ParamType::DateTime);
    adoAdoazon_ell.addParameter(QStringLiteral("@hibakod"), ParamType::Integer, ParamDirection::InputOutput);
    adoAdoazon_ell.addParameter(QStringLiteral("@hiba"), ParamType::Text, ParamDirection::InputOutput, 80);
    adoTajsz_ell.addParameter(QStringLiteral("@tajsz"), ParamType::Text, ParamDirection::Input, 10);
    adoTajsz_ell.addParameter(QStringLiteral("@hibakod"), ParamType::Integer, ParamDirection::InputOutput);
    adoTajsz_ell.addParameter(QStringLiteral("@hiba"), ParamType::Text, ParamDirection::InputOutput, 80);
    kot_jogc_ell.addParameter(QStringLiteral("@db"), ParamType::Integer, ParamDirection::InputOutput);
    adoHozar_Alarm.addParameter(QStringLiteral("@db"), ParamType::Integer, ParamDirection::InputOutput);
    sp_Nevoszto_extra.addParameter(QStringLiteral("@szem_id"), ParamType::Integer);
    sp_Nevoszto_extra.addParameter(QStringLiteral("@melyik"), ParamType::Text, ParamDirection::Input, 1);
    sp_Nevoszto_extra.addParameter(QStringLiteral("@mit"), ParamType::Text, ParamDirection::Input, 2);
    sp_Nevoszto_extra.addParameter(QStringLiteral("@vissza"), ParamType::Text, ParamDirection::InputOutput,
                                   40);
}

// --- Connections -------------------------------------------------------------------------------

void TDataModule1::DataModuleCreate()
{
    ConnectInstance();
    // Closing first lets the routine run again for another instance or session without keeping the
    // old connection string.
    adoKozos.close();
    adoKozos.setConnectionString(MasterConnectionString());
    adoKozos.setReadOnly(IsReadOnlySession());
    adoKozos.open();
    database::upgradeDatabase(adoKozos, database::commonSchema(), !IsReadOnlySession());
    // The master instance takes no pay elements from elsewhere, so the source is looked up for the
    // other instances only.
    if (!InstanceIsMaster())
        ConnectPayElementSource();
}

void TDataModule1::ConnectInstance()
{
    adoPeldany.close();
    // Checked after the close and before the new connection string is set, so a reserved name
    // leaves the instance connection closed instead of still on the previous database.
    if (platform::DatabaseServer::isReservedName(InstanceDb()))
        throw DbError(platform::DatabaseServer::reservedNameMessage(InstanceDb()));
    adoPeldany.setConnectionString(InstanceConnectionString());
    adoPeldany.setReadOnly(IsReadOnlySession());
    adoPeldany.open();
    // A database made by an earlier version of the program gets the tables and columns added since;
    // the query-only session writes nothing and is refused instead.
    database::upgradeDatabase(adoPeldany, database::instanceSchema(), !IsReadOnlySession());
}

void TDataModule1::ConnectPayElementSource()
{
    Query q(adoKozos, QStringLiteral("SELECT ertek FROM zrk_param WHERE kod = :kod AND nev = :nev"));
    q.bind(QStringLiteral("kod"), QStringLiteral("JOGCIM"))
        .bind(QStringLiteral("nev"), QStringLiteral("PELDANY"));
    q.open();
    // A missing row, a null and an empty text all mean that no source is named. The emptiness test
    // comes first, so the field is read only when there is a row.
    PayElementSourceNamed = !q.isEmpty() && !q.field(0).isNull() && !q.field(0).asString().isEmpty();
    PayElementSourceDb = PayElementSourceNamed ? q.field(0).asString() : QString();
    if (PayElementSourceNamed) {
        ConnectPayElementDb(PayElementSourceDb);
        // The query-only session writes nothing: the instance keeps the pay elements it has.
        if (!IsReadOnlySession())
            CopySharedPayElements();
    } else {
        // Drops a source left open by an earlier call, now that none is named.
        adoJogcim.close();
    }
}

void TDataModule1::ConnectPayElementDb(const QString& database)
{
    adoJogcim.close();
    adoJogcim.setConnectionString(DatabaseConnectionString(database));
    adoJogcim.setReadOnly(IsReadOnlySession());
    adoJogcim.open();
}

// --- Ids and settings --------------------------------------------------------------------------

int TDataModule1::NextId()
{
    // The parameter is in-out: the new id comes back in the place of the value passed in, so it
    // has to be set again before each call.
    ADOStoredProc1.param(1).setValue(1);
    ADOStoredProc1.execProc();
    return ADOStoredProc1.param(1).asInt();
}

QString TDataModule1::GetSetting(const QString& key)
{
    return InstanceSettings::read(qPuy, key);
}

int TDataModule1::GetSettingInt(const QString& key)
{
    return parseSettingInt(GetSetting(key));
}

void TDataModule1::StoreSetting(const QString& key, const QString& typeLetter, const QString& value,
                                int length)
{
    // NextId is handed over as a callback, which leaves it to store to decide whether an id is
    // drawn.
    InstanceSettings(adoPeldany).store(key, typeLetter, value, length, [this] { return NextId(); });
}

QString TDataModule1::GetCommonParam(const QString& group, const QString& key)
{
    Query q(adoKozos, QStringLiteral("SELECT ertek FROM zrk_param WHERE kod = :kod AND nev = :nev"));
    q.bind(QStringLiteral("kod"), group).bind(QStringLiteral("nev"), key);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
}

bool TDataModule1::IdebeEnabled()
{
    return GetCommonParam(QStringLiteral("ZRK"), QStringLiteral("IDEBE")) == QLatin1String("I");
}

int TDataModule1::NextCommonId()
{
    // One transaction that takes the write lock first: two clients queue up and never share an id.
    platform::TransactionGuard transaction(adoKozos);
    // Creates the counter at 0 if it does not exist yet; an existing counter is left untouched, so
    // the UPDATE below has a row to work on.
    Query ensure(adoKozos, QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('ZRK', 'ID', '0') "
                                          "ON CONFLICT (kod, nev) DO NOTHING"));
    ensure.execSql();
    // The counter is kept as text, so it is converted, raised by one and written back in a single
    // statement that also returns the new value. '41' becomes '42', and a null or blank value
    // counts as 0 and becomes '1'.
    Query next(
        adoKozos,
        QStringLiteral(
            "UPDATE zrk_param SET ertek = CAST(COALESCE(CAST(NULLIF(TRIM(ertek), '') AS INTEGER), 0) + 1 "
            "AS VARCHAR(200)) WHERE kod = 'ZRK' AND nev = 'ID' RETURNING ertek"));
    next.open();
    const int id = next.field(0).asString().trimmed().toInt();
    transaction.commit();
    return id;
}

// --- Checks and counts -------------------------------------------------------------------------

int TDataModule1::CheckTaxId(const QString& taxId, const QDate& birthDate)
{
    adoAdoazon_ell.param(QStringLiteral("@adosz")).setValue(taxId);
    // An invalid date is passed on as null.
    adoAdoazon_ell.param(QStringLiteral("@szuldat"))
        .setValue(birthDate.isValid() ? QVariant(birthDate) : QVariant());
    // The in-out parameters are set anew for each call, so that a code or message from the
    // previous check cannot be taken for this one's.
    adoAdoazon_ell.param(QStringLiteral("@hibakod")).setValue(1);
    adoAdoazon_ell.param(QStringLiteral("@hiba")).setValue(QString());
    adoAdoazon_ell.execProc();
    return adoAdoazon_ell.param(QStringLiteral("@hibakod")).asInt();
}

int TDataModule1::CheckTaj(const QString& taj)
{
    // Follows the same pattern as CheckTaxId: fill the input, reset both in-out parameters, run,
    // and return the code.
    adoTajsz_ell.param(QStringLiteral("@tajsz")).setValue(taj);
    adoTajsz_ell.param(QStringLiteral("@hibakod")).setValue(1);
    adoTajsz_ell.param(QStringLiteral("@hiba")).setValue(QString());
    adoTajsz_ell.execProc();
    return adoTajsz_ell.param(QStringLiteral("@hibakod")).asInt();
}

int TDataModule1::MonthCloseAlarmCount()
{
    // Reset before the run, because the count comes back through this same parameter.
    adoHozar_Alarm.param(1).setValue(0);
    adoHozar_Alarm.execProc();
    return adoHozar_Alarm.param(1).asInt();
}

int TDataModule1::MandatoryPayElementCount()
{
    kot_jogc_ell.param(1).setValue(0);
    kot_jogc_ell.execProc();
    return kot_jogc_ell.param(1).asInt();
}

void TDataModule1::ExecIdRak()
{
    // The query-only session writes nothing; the next session that may write tidies the ids.
    if (IsReadOnlySession())
        return;
    ZRKIdrak.execProc();
}

void TDataModule1::StoreProgramVersion()
{
    if (IsReadOnlySession())
        return;
    // Has no condition, so it stamps every row of the table. The version is cut to 10 characters
    // after trimming.
    Query q(adoPeldany, QStringLiteral("UPDATE zrk_obj_ver SET exever = :v"));
    q.bind(QStringLiteral("v"), ProgramVersion().trimmed().left(10));
    q.execSql();
}

QString TDataModule1::DatabaseVersion()
{
    Query q(adoPeldany, QStringLiteral("SELECT szam FROM zrk_obj_ver"));
    q.open();
    if (q.isEmpty() || q.field(0).isNull())
        return {};
    // Skips the first two characters and takes up to five of the rest. "1.23.45" gives "23.45";
    // the appended zero fills up a shorter number, so "1.23.4" gives "23.40".
    return (q.field(0).asString().trimmed() + QLatin1Char('0')).mid(2, 5);
}

int TDataModule1::StateCount(const QString& key)
{
    return StateCounts(adoPeldany, adoKozos).stateCount(key);
}

int TDataModule1::RightsTableCount(const QString& key)
{
    return StateCounts(adoPeldany, adoKozos).rightsTableCount(key);
}

// Returns the person's code and name joined by a space, or "NINCS" when nobody has the tax id. If
// several rows share it, the ordering makes the first one by code, then by id, the answer.
QString TDataModule1::FindByTaxId(const QString& taxId)
{
    Query q(
        adoPeldany,
        QStringLiteral("SELECT szemely, nev FROM zrk_kszt WHERE adosz = :adosz ORDER BY szemely, szem_id"));
    q.bind(QStringLiteral("adosz"), taxId);
    q.open();
    if (q.isEmpty())
        return QStringLiteral("NINCS");
    return q.field(QStringLiteral("szemely")).asString() + QLatin1Char(' ') +
           q.field(QStringLiteral("nev")).asString();
}

QString TDataModule1::PersonNamePart(int personId, const QString& which, const QString& part)
{
    // Set by position, in the order in which DeclareProcedures added them.
    sp_Nevoszto_extra.param(1).setValue(personId);
    sp_Nevoszto_extra.param(2).setValue(which);
    sp_Nevoszto_extra.param(3).setValue(part);
    sp_Nevoszto_extra.param(4).setValue(QString());
    sp_Nevoszto_extra.execProc();
    return sp_Nevoszto_extra.param(4).asString();
}

// Reports success as "I" and a database error as "N", so the caller learns neither the reason nor
// the number of rows. Exceptions other than DbError still reach the caller.
QString TDataModule1::ExecSqlText(const QString& statement)
{
    try {
        // Its own (sub)transaction, so that a failed statement leaves a caller's transaction usable.
        platform::TransactionGuard guard(adoPeldany);
        adoPeldany.execute(statement);
        guard.commit();
        return QStringLiteral("I");
    } catch (const DbError&) {
        return QStringLiteral("N");
    }
}

// --- Run mode ----------------------------------------------------------------------------------

void TDataModule1::SetRunMode(const QString& mode, const QString& argument1, const QString& argument2)
{
    // Letter case is ignored, and any unknown or empty mode becomes NORMAL, so RunMode holds one
    // of these two words after the call.
    RunMode =
        mode.toUpper() == QLatin1String("LEKERDEZO") ? QStringLiteral("LEKERDEZO") : QStringLiteral("NORMAL");
    RunArg1 = argument1;
    RunArg2 = argument2;
}

QString TDataModule1::RunArg(int index) const
{
    switch (index) {
    case 0:
        return RunMode;
    case 1:
        return RunArg1;
    case 2:
        return RunArg2;
    default:
        return {};
    }
}

// --- Shared pay-element master -----------------------------------------------------------------

const QStringList& TDataModule1::PayElementColumns()
{
    // This list drives both the SELECT and the INSERT of CopySharedPayElements, and its length is
    // compared with the real tables. A column added to ZRK_JT must be added here too, or the copy
    // is refused.
    static const QStringList columns =
        QStringLiteral("JOGCIM NEV KEZELES TIPUS SZMOD SZALAP SZSZAZ SZOSSZ IDOADAT JOGCOK DIO FORRAS ADMOD "
                       "ADALAP ADCSOK "
                       "ADOCSOK STAT KI1 KI2 KI3 KI4 N11 N12 N13 N14 SZLA ESZLA KEZELO RSORSZ ID VER JT ev "
                       "HS16 HS9 WKEZEL "
                       "G081 G082 G083 G084 ADONEMKOD CRD LMD CRU LMU HS162 NYEJUT FELVESZVELE DIO2")
            .split(QLatin1Char(' '));
    return columns;
}

// Replaces the instance's pay elements with those of the source database. Returns "OK" both after
// a copy and when there is nothing to do, otherwise the message that says why it was refused;
// database errors are thrown. adoJogcim must already be open on the source.
QString TDataModule1::CopySharedPayElements()
{
    const QString ok = QStringLiteral("OK");
    // Nothing is copied unless sharing is switched on and the source is a named database other
    // than the instance itself, which would otherwise be emptied and refilled from its own rows.
    if (GetSetting(QStringLiteral("PWKOZOS_JOGCIMTORZS")) != QLatin1String("I") ||
        PayElementSourceDb.isEmpty() || PayElementSourceDb == InstanceDb())
        return ok;

    const auto columnCount = [](platform::Connection& c) {
        Query q(c, c.dialect().columnCountQuery());
        q.bind(QStringLiteral("table"), QStringLiteral("ZRK_JT"));
        q.open();
        return q.field(0).asInt();
    };
    const auto rowCount = [](platform::Connection& c) {
        Query q(c, QStringLiteral("SELECT COUNT(*) FROM zrk_jt"));
        q.open();
        return q.field(0).asInt();
    };
    const int targetColumns = columnCount(adoPeldany);
    const int sourceColumns = columnCount(adoJogcim);
    // Equal counts in the two tables are not enough: both must also match the column list, since a
    // column missing from it would be lost in the copy. Only the counts are compared, not names or
    // types.
    if (targetColumns != sourceColumns || sourceColumns != PayElementColumns().size())
        return QStringLiteral("A forrás és a cél adatbázisban a ZRK_JT szerkezete eltér ! Nem másolható !");
    // The copy deletes the target's rows first, so a shorter source would lose some: 80 rows
    // against 100 are refused, while equal counts pass.
    if (rowCount(adoJogcim) < rowCount(adoPeldany))
        return QStringLiteral(
            "A cél adatbázis ZRK_JT táblájában több sor van mint a forrás adatbázisban ! Nem másolható !");

    const QStringList& columns = PayElementColumns();
    Query source(
        adoJogcim,
        QStringLiteral("SELECT %1 FROM zrk_jt ORDER BY jogcim").arg(columns.join(QStringLiteral(", "))));
    // Opened before the transaction that empties the target, so a source that cannot be read stops
    // the routine with the old rows still in place.
    source.open();

    QStringList placeholders;
    for (const QString& c : columns)
        placeholders << QLatin1Char(':') + c.toLower();
    Query insert(adoPeldany,
                 QStringLiteral("INSERT INTO zrk_jt (%1) VALUES (%2)")
                     .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));

    // The delete and all inserts share one transaction, because a failure halfway must not leave
    // the instance with an empty or partial table.
    platform::TransactionGuard transaction(adoPeldany);
    Query(adoPeldany, QStringLiteral("DELETE FROM zrk_jt")).execSql();
    for (source.first(); !source.eof(); source.next()) {
        // Source fields and placeholders both follow PayElementColumns, so the same index means
        // the same column on both sides. The one prepared insert is bound afresh for each row.
        for (int i = 0; i < columns.size(); ++i)
            insert.bind(placeholders.at(i), source.field(i).value());
        insert.execSql();
    }
    transaction.commit();
    return ok;
}

bool TDataModule1::PayElementsEditable()
{
    // Negates the condition under which CopySharedPayElements goes on to copy, and has to be kept
    // in step with it: local edits would be overwritten by the next copy. Without sharing, or when
    // the instance is its own source, editing stays allowed.
    return !(GetSetting(QStringLiteral("PWKOZOS_JOGCIMTORZS")) == QLatin1String("I") &&
             !PayElementSourceDb.isEmpty() && PayElementSourceDb != InstanceDb());
}
