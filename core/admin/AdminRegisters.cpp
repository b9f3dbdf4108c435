/*
 * Reads, checks and writes the rights, groups and users tables with bound queries. An edit goes
 * through validate first, which returns the first failed check or nothing, and then through insert
 * or update, which write what they get without checking it again. Both registers share the
 * duplicate search and hold the connection by reference, so it has to outlive them. Lists aren't
 * cached: rows() queries the table at each call.
 */
#include "core/admin/AdminRegisters.h"

#include "core/login/PasswordHash.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("I") : QStringLiteral("N");
}

// True when another row than `id` (any row when there is none) holds the value in the column. The
// columns compare without case and accents; the value is matched trimmed and as typed, because the
// registers store the texts as typed.
bool anotherRowHas(platform::Connection& db, const QString& table, const QString& column,
                   const QString& value, std::optional<int> id)
{
    // Table and column names can't be bound as parameters, so they are joined into the text; the
    // callers here pass fixed literals.
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE (") + column +
                    QStringLiteral(" = :v OR ") + column + QStringLiteral(" = :t) AND id <> :id"));
    // Without an id, -1 is bound and the whole table is searched, provided that no row has the id
    // -1. With id 7, row 7 is left out, so it can be saved again under its own name.
    q.bind(QStringLiteral("v"), value)
        .bind(QStringLiteral("t"), value.trimmed())
        .bind(QStringLiteral("id"), id.value_or(-1))
        .open();
    return !q.eof() && q.field(0).asInt() > 0;
}

} // namespace

NameRegister::NameRegister(platform::Connection& db, Kind kind, std::function<int()> nextId)
    : db_(db), kind_(kind), nextId_(std::move(nextId))
{
}

QString NameRegister::table() const
{
    return kind_ == Kind::Rights ? QStringLiteral("zrk_ejog") : QStringLiteral("zrk_csoport");
}

QList<NameRegister::Row> NameRegister::rows() const
{
    Query q(db_, QStringLiteral("SELECT nev, leiras, id FROM ") + table() + QStringLiteral(" ORDER BY nev"));
    q.open();
    QList<Row> rows;
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(2).asInt(), q.field(0).asString(), q.field(1).asString()});
    return rows;
}

// The order decides which message appears: a three-letter name that exists already is reported as
// a duplicate, not as too short. A blank name returns before the query is run.
std::optional<RegisterFailure> NameRegister::validate(std::optional<int> id, const QString& nev,
                                                      const QString& leiras) const
{
    const bool rights = kind_ == Kind::Rights;
    if (nev.trimmed().isEmpty())
        return RegisterFailure{requiredMessage, QStringLiteral("eNev")};
    if (leiras.trimmed().isEmpty())
        return RegisterFailure{requiredMessage, QStringLiteral("eLeiras")};
    if (anotherRowHas(db_, table(), QStringLiteral("nev"), nev, id))
        return RegisterFailure{rights ? QStringLiteral("Ilyen néven már rögzített elemi jogot !")
                                      : QStringLiteral("Ilyen néven már rögzített csoport !"),
                               {}};
    // Outer blanks don't count: four letters with a blank on both sides are 6 characters typed,
    // but 4 here, and are refused.
    if (nev.trimmed().size() < 5)
        return RegisterFailure{
            rights ? QStringLiteral("Az elemi jognak legalább 5 karakter hosszúnak kell lennie !")
                   : QStringLiteral("A csoportnak legalább 5 karakter hosszúnak kell lennie !"),
            {}};
    return std::nullopt;
}

int NameRegister::insert(const QString& nev, const QString& leiras)
{
    // Drawn before the INSERT, so the id can be returned without reading the row back.
    const int id = nextId_();
    Query q(db_, QStringLiteral("INSERT INTO ") + table() +
                     QStringLiteral(" (id, nev, leiras) VALUES (:id, :nev, :leiras)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("nev"), nev)
        .bind(QStringLiteral("leiras"), leiras)
        .execSql();
    return id;
}

void NameRegister::update(int id, const QString& nev, const QString& leiras)
{
    Query q(db_, QStringLiteral("UPDATE ") + table() +
                     QStringLiteral(" SET nev = :nev, leiras = :leiras WHERE id = :id"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("nev"), nev)
        .bind(QStringLiteral("leiras"), leiras)
        .execSql();
}

UserRegister::UserRegister(platform::Connection& db, std::function<int()> nextId)
    : db_(db), nextId_(std::move(nextId))
{
}

QList<UserRegister::Row> UserRegister::rows() const
{
    Query q(db_, QStringLiteral("SELECT nev, u_nev, tilt, rg, id FROM zrk_user ORDER BY nev"));
    q.open();
    QList<Row> rows;
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(4).asInt(), q.field(0).asString(), q.field(1).asString(),
                     q.field(2).asString().trimmed() == QLatin1String("I"),
                     q.field(3).asString().trimmed() == QLatin1String("I")});
    return rows;
}

bool UserRegister::taken(const QString& column, const QString& value, std::optional<int> id) const
{
    return anotherRowHas(db_, QStringLiteral("zrk_user"), column, value, id);
}

// A new user needs both password fields; for an existing one an empty password means that the
// stored one stays.
std::optional<RegisterFailure> UserRegister::validate(std::optional<int> id, const Edit& edit) const
{
    const QString required = NameRegister::requiredMessage;
    const QString wrongName = QStringLiteral("Hibás név !");
    const bool isNew = !id.has_value();
    if (edit.nev.trimmed().isEmpty())
        return RegisterFailure{required, QStringLiteral("eNev")};
    // The maker's login has no row in zrk_user, so the duplicate search couldn't find this name;
    // it has to be refused by comparison, like the login name below.
    if (edit.nev.trimmed() == makerDisplayName)
        return RegisterFailure{wrongName, QStringLiteral("eNev")};
    if (edit.uNev.trimmed().isEmpty())
        return RegisterFailure{required, QStringLiteral("eU_nev")};
    if (edit.uNev.trimmed() == makerLogin)
        return RegisterFailure{wrongName, QStringLiteral("eU_nev")};
    if (isNew && edit.pwd.trimmed().isEmpty())
        return RegisterFailure{required, QStringLiteral("eU_pwd")};
    if (isNew && edit.pwd2.trimmed().isEmpty())
        return RegisterFailure{required, QStringLiteral("eU_pwd2")};
    if (isNew && edit.pwd.trimmed() != edit.pwd2.trimmed())
        return RegisterFailure{QStringLiteral("A 2 jelszó különbözik !"), QStringLiteral("eU_pwd")};
    if (taken(QStringLiteral("nev"), edit.nev, id))
        return RegisterFailure{QStringLiteral("Ilyen néven már rögzített felhasználót !"), {}};
    if (taken(QStringLiteral("u_nev"), edit.uNev, id))
        return RegisterFailure{QStringLiteral("Rögzített már ilyen rövid névet !"), {}};
    // Emptiness is tested on the untrimmed text, as in update(): three blanks typed for an
    // existing user count as a new password and are refused with a trimmed length of 0.
    if (!edit.pwd.isEmpty() && edit.pwd.trimmed().size() < 5)
        return RegisterFailure{QStringLiteral("A jelszónak legalább 5 karakter hosszúnak kell lennie !"), {}};
    return std::nullopt;
}

int UserRegister::insert(const Edit& edit)
{
    // Hashing comes before the id is drawn, so a failure in it uses up no id.
    const QString hash = HashPassword(edit.pwd);
    const int id = nextId_();
    Query q(db_, QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) "
                                "VALUES (:id, :nev, :unev, :pwd, :tilt, :rg)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("nev"), edit.nev)
        .bind(QStringLiteral("unev"), edit.uNev)
        .bind(QStringLiteral("pwd"), hash)
        .bind(QStringLiteral("tilt"), flag(edit.tilt))
        .bind(QStringLiteral("rg"), flag(edit.rg))
        .execSql();
    return id;
}

void UserRegister::update(int id, const Edit& edit)
{
    // Only the first statement has a :pwd parameter, so the same condition chooses the text and
    // decides below whether the hash is bound.
    const bool newPassword = !edit.pwd.isEmpty();
    Query q(db_,
            newPassword
                ? QStringLiteral("UPDATE zrk_user SET nev = :nev, u_nev = :unev, tilt = :tilt, rg = :rg, "
                                 "u_pwd = :pwd WHERE id = :id")
                : QStringLiteral("UPDATE zrk_user SET nev = :nev, u_nev = :unev, tilt = :tilt, rg = :rg "
                                 "WHERE id = :id"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("nev"), edit.nev)
        .bind(QStringLiteral("unev"), edit.uNev)
        .bind(QStringLiteral("tilt"), flag(edit.tilt))
        .bind(QStringLiteral("rg"), flag(edit.rg));
    if (newPassword)
        q.bind(QStringLiteral("pwd"), HashPassword(edit.pwd));
    q.execSql();
}
