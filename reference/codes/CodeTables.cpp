#include "reference/codes/CodeTables.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

const QString bankType = QStringLiteral("BA");
const QString accountType = QStringLiteral("BB");
const QString frameType = QStringLiteral("IK");

// A name goes in trimmed; a blank name is stored as null.
QVariant nameValue(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(trimmed);
}

int positiveNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

CodeTables::CodeTables(platform::Connection& db, std::function<int()> nextId)
    : db_(db), nextId_(std::move(nextId))
{
}

QList<CodeTables::CodeType> CodeTables::types(bool all) const
{
    Query q(db_, all ? QStringLiteral("SELECT tipus, nev FROM zrk_kodtar ORDER BY id")
                     : QStringLiteral("SELECT tipus, nev FROM zrk_kodtar WHERE lathato = 'I' ORDER BY id"));
    q.open();
    QList<CodeType> types;
    for (q.first(); !q.eof(); q.next())
        types.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    return types;
}

CodeTables::Page CodeTables::pageOf(const QString& type)
{
    if (type == QLatin1String("P"))
        return Page::Funds;
    if (type == QLatin1String("OR"))
        return Page::Character;
    static const QStringList numeric{QStringLiteral("K"),
                                     QStringLiteral("S"),
                                     QStringLiteral("F"),
                                     QStringLiteral("B"),
                                     bankType,
                                     frameType};
    return numeric.contains(type) ? Page::Numeric : Page::Unchanged;
}

QString CodeTables::thirdFieldLabel(const QString& type)
{
    if (type == bankType)
        return QStringLiteral("Bankszámlaszám");
    if (type == frameType)
        return QStringLiteral("Hónapok száma :");
    return {};
}

QList<CodeTables::Code> CodeTables::numericCodes(const QString& type) const
{
    Query q(db_, QStringLiteral("SELECT kod, kodch, nev FROM zrk_kod WHERE tipus = :t ORDER BY kod"));
    q.bind(QStringLiteral("t"), type).open();
    QList<Code> codes;
    for (q.first(); !q.eof(); q.next())
        codes.append({q.field(0).asInt(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed()});
    return codes;
}

QList<CodeTables::Code> CodeTables::characterCodes(const QString& type) const
{
    Query q(db_, QStringLiteral("SELECT kod, kodch, nev FROM zrk_kod WHERE tipus = :t ORDER BY nev"));
    q.bind(QStringLiteral("t"), type).open();
    QList<Code> codes;
    for (q.first(); !q.eof(); q.next())
        codes.append({q.field(0).asInt(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed()});
    return codes;
}

QList<CodeTables::Fund> CodeTables::funds() const
{
    Query q(db_, QStringLiteral("SELECT penztar, nev, bszam, szla, ankod FROM zrk_ptar ORDER BY penztar"));
    q.open();
    QList<Fund> funds;
    for (q.first(); !q.eof(); q.next())
        funds.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                      q.field(2).asString().trimmed(), q.field(3).asString().trimmed(),
                      q.field(4).asString().trimmed()});
    return funds;
}

std::optional<QString> CodeTables::numericName(const QString& type, int code) const
{
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :t AND kod = :k"));
    q.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), code).open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(0).asString().trimmed();
}

std::optional<QString> CodeTables::characterName(const QString& type, const QString& code) const
{
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :t AND kodch = :k"));
    q.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), code).open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(0).asString().trimmed();
}

int CodeTables::idOf(const QString& type, int code) const
{
    Query q(db_, QStringLiteral("SELECT id FROM zrk_kod WHERE tipus = :t AND kod = :k"));
    q.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), code).open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

QString CodeTables::thirdField(const QString& type, int code) const
{
    if (type == frameType) {
        Query q(db_, QStringLiteral("SELECT kodch FROM zrk_kod WHERE tipus = :t AND kod = :k"));
        q.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), code).open();
        return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
    }
    if (type == bankType) {
        Query q(db_, QStringLiteral("SELECT b.nev FROM zrk_kod b WHERE b.tipus = 'BB' AND b.id = "
                                    "(SELECT a.id FROM zrk_kod a WHERE a.tipus = 'BA' AND a.kod = :k)"));
        q.bind(QStringLiteral("k"), code).open();
        return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
    }
    return {};
}

bool CodeTables::mayAccept(const QString& code, const QString& name)
{
    return !code.isEmpty() && name.length() > 3;
}

CodeTables::AddOutcome CodeTables::addNumeric(const QString& type, const QString& codeText,
                                              const QString& name, const QString& third)
{
    const int code = positiveNumber(codeText);
    if (code == 0)
        return AddOutcome::NotStored;
    if (numericName(type, code))
        return AddOutcome::Duplicate;
    const int id = nextId_();
    platform::TransactionGuard transaction(db_);
    Query insert(db_, QStringLiteral(
                          "INSERT INTO zrk_kod (tipus, kod, kodch, nev, id) VALUES (:t, :k, :ch, :n, :id)"));
    insert.bind(QStringLiteral("t"), type)
        .bind(QStringLiteral("k"), code)
        .bind(QStringLiteral("ch"),
              type == frameType ? QVariant(third) : QVariant(QMetaType(QMetaType::QString)))
        .bind(QStringLiteral("n"), nameValue(name))
        .bind(QStringLiteral("id"), id)
        .execSql();
    if (type == bankType) {
        insert.bind(QStringLiteral("t"), accountType)
            .bind(QStringLiteral("ch"), QVariant(QMetaType(QMetaType::QString)))
            .bind(QStringLiteral("n"), third)
            .execSql();
    }
    transaction.commit();
    return AddOutcome::Stored;
}

void CodeTables::modifyNumeric(const QString& type, int code, const QString& name, const QString& third)
{
    platform::TransactionGuard transaction(db_);
    Query q(db_, QStringLiteral("UPDATE zrk_kod SET nev = :n WHERE tipus = :t AND kod = :k"));
    q.bind(QStringLiteral("n"), nameValue(name))
        .bind(QStringLiteral("t"), type)
        .bind(QStringLiteral("k"), code);
    q.execSql();
    const int id = idOf(type, code);
    if (type == bankType) {
        Query update(db_, QStringLiteral("UPDATE zrk_kod SET nev = :n WHERE tipus = 'BB' AND id = :id"));
        if (update.bind(QStringLiteral("n"), third).bind(QStringLiteral("id"), id).execSql() == 0) {
            Query insert(
                db_, QStringLiteral("INSERT INTO zrk_kod (tipus, kod, nev, id) VALUES ('BB', :k, :n, :id)"));
            insert.bind(QStringLiteral("k"), code)
                .bind(QStringLiteral("n"), third)
                .bind(QStringLiteral("id"), id);
            insert.execSql();
        }
    } else if (type == frameType) {
        Query update(db_, QStringLiteral("UPDATE zrk_kod SET kodch = :ch WHERE tipus = 'IK' AND id = :id"));
        update.bind(QStringLiteral("ch"), third).bind(QStringLiteral("id"), id).execSql();
    }
    transaction.commit();
}

void CodeTables::deleteNumeric(const QString& type, int code)
{
    platform::TransactionGuard transaction(db_);
    const int id = idOf(type, code);
    Query q(db_, QStringLiteral("DELETE FROM zrk_kod WHERE tipus = :t AND kod = :k"));
    q.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), code).execSql();
    if (type == bankType) {
        Query account(db_, QStringLiteral("DELETE FROM zrk_kod WHERE tipus = 'BB' AND id = :id"));
        account.bind(QStringLiteral("id"), id).execSql();
    }
    transaction.commit();
}

CodeTables::AddOutcome CodeTables::addCharacter(const QString& type, const QString& code, const QString& name)
{
    if (code.isEmpty())
        return AddOutcome::NotStored;
    if (characterName(type, code))
        return AddOutcome::Duplicate;
    const int id = nextId_();
    Query q(db_, QStringLiteral("INSERT INTO zrk_kod (tipus, kodch, nev, id) VALUES (:t, :ch, :n, :id)"));
    q.bind(QStringLiteral("t"), type)
        .bind(QStringLiteral("ch"), code)
        .bind(QStringLiteral("n"), nameValue(name))
        .bind(QStringLiteral("id"), id)
        .execSql();
    return AddOutcome::Stored;
}

void CodeTables::modifyCharacter(const QString& type, const QString& code, const QString& name)
{
    Query q(db_, QStringLiteral("UPDATE zrk_kod SET nev = :n WHERE tipus = :t AND kodch = :ch"));
    q.bind(QStringLiteral("n"), nameValue(name))
        .bind(QStringLiteral("t"), type)
        .bind(QStringLiteral("ch"), code);
    q.execSql();
}

bool CodeTables::addFund(const Fund& fund)
{
    if (positiveNumber(fund.penztar) == 0)
        return false;
    const int id = nextId_();
    Query q(db_, QStringLiteral("INSERT INTO zrk_ptar (penztar, bszam, nev, id, ver, kezelo, ankod, szla) "
                                "VALUES (:p, :b, :n, :id, '0', '99', :a, :s)"));
    q.bind(QStringLiteral("p"), fund.penztar)
        .bind(QStringLiteral("b"), fund.bszam)
        .bind(QStringLiteral("n"), fund.nev)
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("a"), fund.ankod)
        .bind(QStringLiteral("s"), fund.szla)
        .execSql();
    return true;
}

void CodeTables::modifyFund(const Fund& fund)
{
    Query q(db_, QStringLiteral(
                     "UPDATE zrk_ptar SET nev = :n, bszam = :b, szla = :s, ankod = :a WHERE penztar = :p"));
    q.bind(QStringLiteral("n"), fund.nev)
        .bind(QStringLiteral("b"), fund.bszam)
        .bind(QStringLiteral("s"), fund.szla)
        .bind(QStringLiteral("a"), fund.ankod)
        .bind(QStringLiteral("p"), fund.penztar)
        .execSql();
}

void CodeTables::deleteFund(const QString& penztar)
{
    Query q(db_, QStringLiteral("DELETE FROM zrk_ptar WHERE penztar = :p"));
    q.bind(QStringLiteral("p"), penztar).execSql();
}
