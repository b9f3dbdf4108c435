/*
 * Reads and maintains the code rows of zrk_kod and the funds of zrk_ptar, and tells the
 * maintenance window how to treat each type. Reads copy trimmed text into plain structs. The add
 * methods check their input first, then look for a duplicate where codes are concerned, and draw
 * an id last, so refused input uses none up. A bank's account sits in a second row tied to the
 * bank by id, which is why the numeric writes run in a transaction and the one-row character and
 * fund writes do not.
 */
#include "reference/codes/CodeTables.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

// The SQL in thirdField and deleteNumeric spells out 'BA' and 'BB' itself, so a change to these
// values has to be made there too.
const QString bankType = QStringLiteral("BA");
const QString accountType = QStringLiteral("BB");
const QString frameType = QStringLiteral("IK");

// A text column's null.
QVariant noText()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// A name goes in trimmed; a blank name is stored as null.
QVariant nameValue(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? noText() : QVariant(trimmed);
}

// Gives 0 for anything that is not a whole number above zero, so callers need a single test. " 12
// " gives 12, while "0", "-3", "12a" and a number too large for int give 0.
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
    // Types are trimmed because pageOf and the other methods compare them exactly: "BA " with a
    // trailing blank would not match the bank type.
    for (q.first(); !q.eof(); q.next())
        types.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    return types;
}

// A type not named here is Unchanged. That includes 'BB': account rows have no page of their own
// and are kept through their bank.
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

// Knows the same two types as thirdField, addNumeric and modifyNumeric. A further type with a
// third field needs a branch in all four.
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
    // addCharacter writes no kod, so for these rows codeText is the key and the number carries no
    // meaning.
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

// Having a value means that the row exists. A code with a blank name still gives a value, an empty
// string, so addNumeric's duplicate test depends on the row and not on its name.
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

// Gives 0 if there is no such code. The id serves to reach a bank's account row or, in
// modifyNumeric, the row that holds the months.
int CodeTables::idOf(const QString& type, int code) const
{
    Query q(db_, QStringLiteral("SELECT id FROM zrk_kod WHERE tipus = :t AND kod = :k"));
    q.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), code).open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

// The months are in the code's own row, but the account takes two steps: bank 7 with id 120 leads
// to the 'BB' row with id 120, whose nev is the account number. Other types, and codes without a
// row, give an empty string.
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

// "ABC" is refused and "ABCD" accepted. For the code only its presence counts here; whether it is
// a usable number is decided in addNumeric and addFund.
bool CodeTables::mayAccept(const QString& code, const QString& name)
{
    return !code.isEmpty() && name.length() > 3;
}

// Stores a code and, for a bank, its account row. Bank "7" with a drawn id of 120 becomes a 'BA'
// row with code 7, id 120 and the name, and a 'BB' row with code 7, id 120 and the account as its
// nev.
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
    const database::RowWriter codes(db_, QStringLiteral("zrk_kod"));
    codes.insert({{QStringLiteral("tipus"), type},
                  {QStringLiteral("kod"), code},
                  {QStringLiteral("kodch"), type == frameType ? QVariant(third) : noText()},
                  {QStringLiteral("nev"), nameValue(name)},
                  {QStringLiteral("id"), id}});
    if (type == bankType) {
        codes.insert({{QStringLiteral("tipus"), accountType},
                      {QStringLiteral("kod"), code},
                      {QStringLiteral("kodch"), noText()},
                      {QStringLiteral("nev"), third},
                      {QStringLiteral("id"), id}});
    }
    transaction.commit();
    return AddOutcome::Stored;
}

// Type and code form the key and stay as they are; the name and the third field change. A blank
// name becomes null through nameValue.
void CodeTables::modifyNumeric(const QString& type, int code, const QString& name, const QString& third)
{
    platform::TransactionGuard transaction(db_);
    const database::RowWriter codes(db_, QStringLiteral("zrk_kod"));
    codes.update({{QStringLiteral("tipus"), type}, {QStringLiteral("kod"), code}},
                 {{QStringLiteral("nev"), nameValue(name)}});
    const int id = idOf(type, code);
    if (type == bankType) {
        const database::RowValues account{{QStringLiteral("tipus"), accountType}, {QStringLiteral("id"), id}};
        // update gives the number of rows it changed. Zero means that the bank has no account row
        // yet, so one is inserted: account already supplies the type and the id, and the code and
        // number are added to it.
        if (codes.update(account, {{QStringLiteral("nev"), third}}) == 0)
            codes.insert(account +
                         database::RowValues{{QStringLiteral("kod"), code}, {QStringLiteral("nev"), third}});
    } else if (type == frameType) {
        codes.update({{QStringLiteral("tipus"), frameType}, {QStringLiteral("id"), id}},
                     {{QStringLiteral("kodch"), third}});
    }
    transaction.commit();
}

void CodeTables::deleteNumeric(const QString& type, int code)
{
    platform::TransactionGuard transaction(db_);
    // Read before the delete: afterwards idOf would find no row and give 0, and the account row
    // could no longer be reached.
    const int id = idOf(type, code);
    Query q(db_, QStringLiteral("DELETE FROM zrk_kod WHERE tipus = :t AND kod = :k"));
    q.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), code).execSql();
    if (type == bankType) {
        Query account(db_, QStringLiteral("DELETE FROM zrk_kod WHERE tipus = 'BB' AND id = :id"));
        account.bind(QStringLiteral("id"), id).execSql();
    }
    transaction.commit();
}

// The code is compared and stored exactly as given, without trimming. One insert is the whole
// change, so no transaction is opened here.
CodeTables::AddOutcome CodeTables::addCharacter(const QString& type, const QString& code, const QString& name)
{
    if (code.isEmpty())
        return AddOutcome::NotStored;
    if (characterName(type, code))
        return AddOutcome::Duplicate;
    const int id = nextId_();
    database::RowWriter(db_, QStringLiteral("zrk_kod"))
        .insert({{QStringLiteral("tipus"), type},
                 {QStringLiteral("kodch"), code},
                 {QStringLiteral("nev"), nameValue(name)},
                 {QStringLiteral("id"), id}});
    return AddOutcome::Stored;
}

// The character code is the key and cannot be changed here; a blank name is stored as null.
void CodeTables::modifyCharacter(const QString& type, const QString& code, const QString& name)
{
    database::RowWriter(db_, QStringLiteral("zrk_kod"))
        .update({{QStringLiteral("tipus"), type}, {QStringLiteral("kodch"), code}},
                {{QStringLiteral("nev"), nameValue(name)}});
}

// The number is parsed as a test only, and the column receives the text as typed: "007" passes and
// is stored as "007". False means that nothing was written and no id was drawn.
bool CodeTables::addFund(const Fund& fund)
{
    if (positiveNumber(fund.penztar) == 0)
        return false;
    const int id = nextId_();
    database::RowWriter(db_, QStringLiteral("zrk_ptar"))
        .insert({{QStringLiteral("penztar"), fund.penztar},
                 {QStringLiteral("bszam"), fund.bszam},
                 {QStringLiteral("nev"), fund.nev},
                 {QStringLiteral("id"), id},
                 {QStringLiteral("ver"), QStringLiteral("0")},
                 {QStringLiteral("kezelo"), QStringLiteral("99")},
                 {QStringLiteral("ankod"), fund.ankod},
                 {QStringLiteral("szla"), fund.szla}});
    return true;
}

// Finds the row by the text of its fund code and rewrites the four descriptive columns. The id,
// ver and kezelo values set by addFund are left alone.
void CodeTables::modifyFund(const Fund& fund)
{
    database::RowWriter(db_, QStringLiteral("zrk_ptar"))
        .update({{QStringLiteral("penztar"), fund.penztar}}, {{QStringLiteral("nev"), fund.nev},
                                                              {QStringLiteral("bszam"), fund.bszam},
                                                              {QStringLiteral("szla"), fund.szla},
                                                              {QStringLiteral("ankod"), fund.ankod}});
}

// Matches on the fund code text and removes the register row alone; other tables are not consulted
// or changed.
void CodeTables::deleteFund(const QString& penztar)
{
    Query q(db_, QStringLiteral("DELETE FROM zrk_ptar WHERE penztar = :p"));
    q.bind(QStringLiteral("p"), penztar).execSql();
}
