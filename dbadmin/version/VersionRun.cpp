/*
 * Brings a target database up to a version file inside one transaction. run() drives a Steps
 * object through four phases: it prepares the tool's own tables, copies the file's records into
 * them, reads them back to run the scripts, tables, indexes and procedures that the mask selects,
 * and stores the new version. A phase starts only while failed is unset, and the commit needs the
 * same. The changes the steps make go through execLogged, or end in refuse when a name or column
 * may not become SQL; both leave it to markFailure whether the run fails.
 */
#include "dbadmin/version/VersionRun.h"

#include "dbadmin/version/OwnVersionFile.h"
#include "dbadmin/version/VersionColumns.h"

#include "core/text/DateRoutines.h"
#include "database/SchemaBuilder.h"
#include "database/SqliteTableRebuild.h"
#include "platform/clock/Clock.h"
#include "platform/data/Catalog.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/text/OutputPath.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace dbadmin {

using platform::Connection;
using platform::DbError;
using platform::Query;

namespace {

const QString FailedReason = QStringLiteral("Hiba a vezió váltás közben !");
const QString Mark = QStringLiteral("$$");

// The letter is the value of zrk_obj_fej.tipus that the step reads; the name is for the display
// and the log.
struct StepKind {
    QChar kind;
    QString name;
};

const QList<StepKind>& stepKinds()
{
    // The order counts twice: it is the order of the run, and the place in the list is the place
    // in the setup's mask. A mask of "NIINN" runs tables and indexes only.
    static const QList<StepKind> kinds{{QLatin1Char('E'), QStringLiteral("Előfutó")},
                                       {QLatin1Char('T'), QStringLiteral("Tábla")},
                                       {QLatin1Char('I'), QStringLiteral("Index")},
                                       {QLatin1Char('P'), QStringLiteral("Procedure")},
                                       {QLatin1Char('U'), QStringLiteral("Utánfutó")}};
    return kinds;
}

struct NamedRecord {
    qint64 id = 0;
    QString name;
    QString errorMode;
    QString statementMode;
    qint64 tableId = 0;
};

} // namespace

// One run's work on its target; lives for the run.
class VersionRun::Steps {
public:
    // run_ and c_ are declared before builder_ and catalog_, so the connection is bound by the
    // time those two take it; keep that order of the members.
    Steps(VersionRun& run)
        : run_(run), c_(run.target_), builder_(c_, database::instanceSchema()), catalog_(c_)
    {
    }

    // Nothing sets this back to false: one failure counts until the end of the run.
    bool failed = false;
    // A later failure overwrites the reason of an earlier one.
    QString reason;
    // Set by loadVersionFile once the file has proved newer than the installed version; empty when
    // the run was refused before that.
    QString version;

    void createObjectTables();
    void loadVersionFile(const std::optional<VersionFile>& file);
    void applySteps();
    void recordVersion();

private:
    void log(const QString& line) { run_.log_.write(line); }
    void showStep(const QString& s)
    {
        if (run_.display_)
            run_.display_->showStep(s);
    }
    void showObject(const QString& s)
    {
        if (run_.display_)
            run_.display_->showObject(s);
    }
    void stepProgress()
    {
        // Called once for each record of a step, also for one that is refused or skipped, so that
        // the position meets the total counted in applySteps.
        ++position_;
        if (run_.display_)
            run_.display_->showProgress(position_, maximum_);
    }
    void startProgress(int maximum)
    {
        position_ = 0;
        maximum_ = maximum;
        if (run_.display_)
            run_.display_->showProgress(0, maximum);
    }
    void fail(const QString& why)
    {
        failed = true;
        reason = why;
    }

    // Runs one statement of the version in a savepoint of the run; a failure is logged and, unless the
    // mode is "E", fails the run. work runs the statement (the text is what the log shows).
    // True when the statement ran.
    bool execLogged(const QString& statement, const QString& mode, const std::function<void()>& work = {});
    // A statement that is not passed to the database because the file's text may not become SQL.
    void refuse(const QString& statement, const QString& message, const QString& mode);
    void markFailure(const QString& mode)
    {
        // Any mode other than "E" fails the run, an empty one too. The loop that called goes on
        // even so: the rest of the step still runs and logs its own errors, but no further step
        // starts.
        if (mode != QLatin1String("E"))
            fail(FailedReason);
    }

    void runStatements(QChar kind);
    void runScriptStatement(QString statement, const QString& mode);
    void applyTables();
    void applyIndexes();
    void applyProcedures();

    QList<NamedRecord> records(QChar kind);
    QString body(qint64 owner);
    bool exists(const QString& table) { return catalog_.hasTable(table); }
    void recreate(const QString& table, bool dropFirst);

    VersionRun& run_;
    Connection& c_;
    database::SchemaBuilder builder_;
    platform::Catalog catalog_;
    // A member and not a local, because a comment can open in one statement of a script and close
    // in a later one.
    bool inComment_ = false;
    bool recordIssued_ = false; // the steps' statements, not the tool's tables
    int position_ = 0;
    int maximum_ = 0;
};

bool VersionRun::Steps::execLogged(const QString& statement, const QString& mode,
                                   const std::function<void()>& work)
{
    const QString text = statement.trimmed();
    // Noted before it runs, so issued_ also holds the statements that failed.
    if (recordIssued_)
        run_.issued_ << text;
    const QString suffix = mode == QLatin1String("E") ? QStringLiteral(" (elmegy)") : QString();
    try {
        // Nested in the transaction of run(). On PostgreSQL an error blocks the whole transaction
        // until it is rolled back to a savepoint; without one here, an error that mode "E" lets
        // pass would make the statements after it fail as well.
        platform::TransactionGuard savepoint(c_);
        // Without work the trimmed text itself is executed. With work the text is only a
        // description, and the function makes the change.
        if (work)
            work();
        else
            c_.execute(text);
        savepoint.commit();
        return true;
    } catch (const DbError& error) {
        log(QStringLiteral(" HIBA ") + suffix);
        log(QStringLiteral(" Utasítás : ") + text);
        log(QLatin1Char(' ') + error.message());
        markFailure(mode);
    } catch (const std::exception&) {
        // Errors that do not come from the database, which work may throw, are logged without
        // their message. Something that is no std::exception passes through to run().
        log(QStringLiteral(" EGYÉB HIBA ") + suffix);
        log(QStringLiteral(" Utasítás : ") + text);
        markFailure(mode);
    }
    return false;
}

void VersionRun::Steps::refuse(const QString& statement, const QString& message, const QString& mode)
{
    // The same three lines as a failed statement in execLogged, so the log reads alike for both.
    // The statement is not added to issued_, since it was never sent.
    log(QStringLiteral(" HIBA ") + (mode == QLatin1String("E") ? QStringLiteral(" (elmegy)") : QString()));
    log(QStringLiteral(" Utasítás : ") + statement.trimmed());
    log(QLatin1Char(' ') + message);
    markFailure(mode);
}

void VersionRun::Steps::recreate(const QString& table, bool dropFirst)
{
    // Mode "V" is simply not "E", so a failed drop or create fails the run. The create is tried
    // even after a failed drop. The definition comes from the instance schema, which must
    // therefore know the table.
    if (dropFirst)
        execLogged(QStringLiteral("DROP TABLE %1").arg(table), QStringLiteral("V"));
    for (const QString& statement : builder_.createTableStatements(database::instanceSchema().table(table)))
        execLogged(statement, QStringLiteral("V"));
}

// The three object tables are dropped and made anew, so the steps later read only the rows of this
// file. zrk_obj_ver is created only when it is missing, because it holds the installed version
// that loadVersionFile compares with. All this runs while recordIssued_ is false, so none of it
// appears among the issued statements.
void VersionRun::Steps::createObjectTables()
{
    showStep(QStringLiteral("OBJ"));
    const auto done = [this](const QString& table) { log(table.toUpper() + QStringLiteral(" Ok")); };
    for (const QString& table : {QStringLiteral("zrk_obj_fej"), QStringLiteral("zrk_obj_gyerek"),
                                 QStringLiteral("zrk_obj_szoveg")}) {
        showObject(table.toUpper());
        recreate(table, exists(table));
        done(table);
    }
    showObject(QStringLiteral("ZRK_OBJ_VER"));
    if (!exists(QStringLiteral("zrk_obj_ver")))
        recreate(QStringLiteral("zrk_obj_ver"), false);
    done(QStringLiteral("zrk_obj_ver"));

    // The id sequence and the one-row table keep their row; a missing one gets the first value.
    const auto seeded = [this, &done](const QString& table, const QString& column, const QVariant& first) {
        showObject(table.toUpper());
        if (!exists(table))
            recreate(table, false);
        // After a failed create there may be no table to read, and the query would throw out of
        // the run in place of the failure already logged.
        if (!failed) {
            Query read(c_, QStringLiteral("SELECT %1 FROM %2").arg(column, table));
            read.open();
            bool hasValue = false;
            // Looks for a value, not for a row: a table whose rows hold only NULL in this column
            // still gets its first value.
            for (read.first(); !read.eof(); read.next())
                hasValue = hasValue || !read.field(0).isNull();
            if (!hasValue) {
                // The table and column names come from the two calls below, never from the version
                // file, so they may be put into the text; the value is bound.
                Query insert(c_, QStringLiteral("INSERT INTO %1 (%2) VALUES (:v)").arg(table, column));
                insert.bind(QStringLiteral("v"), first);
                insert.execSql();
            }
        }
        done(table);
    };
    seeded(QStringLiteral("zrk__sys_id_seq"), QStringLiteral("id"), 10000);
    seeded(QStringLiteral("zrk_dual"), QStringLiteral("dual"), QStringLiteral("X"));

    showObject(QStringLiteral("ZRK_SYS_SA"));
    // Dropped and made anew, so the table holds one row, that of this run.
    recreate(QStringLiteral("zrk_sys_sa"), exists(QStringLiteral("zrk_sys_sa")));
    // Asked again because recreate may have failed; the insert is then left out and the run ends
    // with the logged failure.
    if (exists(QStringLiteral("zrk_sys_sa"))) {
        // The administrator's password is not kept: nothing reads it back.
        Query insert(c_, QStringLiteral("INSERT INTO zrk_sys_sa (saname, sapwd, sadb, olvan) "
                                        "VALUES (:x1, :x2, :x3, :x4)"));
        // Login and target name are cut to 100 characters here rather than refused.
        insert.bind(QStringLiteral("x1"), run_.setup_.administratorLogin.left(100))
            .bind(QStringLiteral("x2"), QString())
            .bind(QStringLiteral("x3"), run_.setup_.targetName.left(100))
            .bind(QStringLiteral("x4"), QStringLiteral("NNNNNNNNNN"));
        insert.execSql();
    }
    done(QStringLiteral("zrk_sys_sa"));
    showStep({});
    showObject({});
}

// Checks the file in a fixed order before the first insert: it is there, it is intact, it is
// newer, its records can be read. Each refusal sets the reason, logs it and returns, and run()
// then skips the steps and does not commit, which also undoes the tables made in
// createObjectTables.
void VersionRun::Steps::loadVersionFile(const std::optional<VersionFile>& file)
{
    if (!file) {
        fail(QStringLiteral("Nincs meg a verzió file !"));
        log(reason);
        return;
    }
    if (!file->intact()) {
        fail(QStringLiteral("Hibás a verzió file !"));
        log(reason);
        return;
    }
    Query installed(c_, QStringLiteral("SELECT szam, datum FROM zrk_obj_ver"));
    installed.open();
    const QString stored = installed.isEmpty() ? QString() : installed.field(0).asString();
    // No row or a blank version means that nothing is installed, and then any version is accepted.
    // The same version again is refused, as it is not newer.
    if (!stored.trimmed().isEmpty() && !isNewerVersion(stored, file->version())) {
        fail(QStringLiteral("A(z) \"%1\" verziót már %2 telepítette !")
                 .arg(stored, DateTimeText(installed.field(1).asDateTime())));
        log(reason);
        return;
    }
    version = file->version();

    VersionObjects objects;
    try {
        // The whole file is read before any row is written, so an error in its last line costs no
        // inserts.
        objects = readObjects(*file);
    } catch (const VersionFileError& error) {
        fail(error.message());
        log(reason);
        return;
    }
    // The closing copy of the header is not counted. The display goes from 0 straight to this
    // maximum once the inserts are done.
    startProgress(static_cast<int>(file->lines().size()) - 1);
    showStep(QStringLiteral("Betöltés"));
    if (run_.display_)
        run_.display_->showVersion(version);

    // A number not given becomes an empty QVariant and so a NULL in the table.
    const auto nullable = [](const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); };
    // The verzio column is always filled with 'I'. The steps select with verzio <> 'T', and in SQL
    // a NULL there would not pass that test, so the record would never run.
    Query header(c_,
                 QStringLiteral("INSERT INTO zrk_obj_fej (id, tipus, nev, sor, hiba, utasit, fej_id, verzio) "
                                "VALUES (:xid, :xtipus, :xnev, :xsor, :xhiba, :xutasit, :xfej_id, 'I')"));
    // One query serves all rows, so each round has to bind every parameter, the empty ones too;
    // otherwise a value of the row before could stay in place.
    for (const ObjectHeader& h : objects.headers) {
        header.bind(QStringLiteral("xid"), h.id)
            .bind(QStringLiteral("xtipus"), h.kind)
            .bind(QStringLiteral("xnev"), h.name)
            .bind(QStringLiteral("xsor"), nullable(h.order))
            .bind(QStringLiteral("xhiba"), h.errorMode)
            .bind(QStringLiteral("xutasit"), h.statementMode)
            .bind(QStringLiteral("xfej_id"), nullable(h.tableId));
        header.execSql();
    }
    // "notnull" stands in quotes because NOTNULL is a keyword in both PostgreSQL and SQLite.
    Query child(
        c_, QStringLiteral("INSERT INTO zrk_obj_gyerek (id, fej_id, gyerek_id, sor, nev, tipus, hossz, "
                           "tizedes, \"notnull\", deflt) VALUES (:xid, :xfej_id, :xgyerek_id, :xsor, :xnev, "
                           ":xtipus, :xhossz, :xtizedes, :xnotnull, :xdeflt)"));
    for (const ObjectChild& ch : objects.children) {
        child.bind(QStringLiteral("xid"), ch.id)
            .bind(QStringLiteral("xfej_id"), ch.parentId)
            .bind(QStringLiteral("xgyerek_id"), nullable(ch.columnId))
            .bind(QStringLiteral("xsor"), nullable(ch.position))
            .bind(QStringLiteral("xnev"), ch.name)
            .bind(QStringLiteral("xtipus"), nullable(ch.typeCode))
            .bind(QStringLiteral("xhossz"), nullable(ch.length))
            .bind(QStringLiteral("xtizedes"), nullable(ch.scale))
            .bind(QStringLiteral("xnotnull"), ch.notNull)
            .bind(QStringLiteral("xdeflt"), ch.defaultText);
        child.execSql();
    }
    // sor takes the piece number, by which body() puts the text together again.
    Query piece(c_,
                QStringLiteral(
                    "INSERT INTO zrk_obj_szoveg (fej_id, sor, szoveg) VALUES (:xfej_id, :xsor, :xszoveg)"));
    for (const BodyPiece& p : objects.pieces) {
        piece.bind(QStringLiteral("xfej_id"), p.ownerId)
            .bind(QStringLiteral("xsor"), p.piece)
            .bind(QStringLiteral("xszoveg"), p.text);
        piece.execSql();
    }
    if (run_.display_)
        run_.display_->showProgress(maximum_, maximum_);
    log(QStringLiteral("A verzio.ver betöltve !"));
}

// Reads the records of one kind in the order in which they are to run. Scripts and procedures keep
// the order given in the file, then the id. The filter must stay the same as that of the count in
// applySteps, or the progress would not end at its maximum.
QList<NamedRecord> VersionRun::Steps::records(QChar kind)
{
    Query q(c_, QStringLiteral("SELECT a.id, a.hiba, a.nev, a.utasit, a.fej_id FROM zrk_obj_fej a "
                               "WHERE a.verzio <> 'T' AND a.tipus = :xtipus ORDER BY a.sor, a.id"));
    q.bind(QStringLiteral("xtipus"), QString(kind));
    q.open();
    QList<NamedRecord> out;
    // The query gives hiba before nev, the struct has the name before the error mode, hence fields
    // 2 and 1 in turn.
    for (q.first(); !q.eof(); q.next())
        out << NamedRecord{q.field(0).asInt64(), q.field(2).asString(), q.field(1).asString(),
                           q.field(3).asString(), q.field(4).asInt64()};
    // Tables and indexes run in the order of their names.
    if (kind == QLatin1Char('T') || kind == QLatin1Char('I'))
        std::stable_sort(out.begin(), out.end(),
                         [](const NamedRecord& a, const NamedRecord& b) { return a.name < b.name; });
    return out;
}

// Joins the pieces without anything between them, as readObjects cut them at fixed lengths and not
// at line ends. The order by sor is essential; a record without pieces gives an empty text.
QString VersionRun::Steps::body(qint64 owner)
{
    Query q(c_,
            QStringLiteral("SELECT b.szoveg FROM zrk_obj_szoveg b WHERE b.fej_id = :xfej_id ORDER BY b.sor"));
    q.bind(QStringLiteral("xfej_id"), owner);
    q.open();
    QString text;
    for (q.first(); !q.eof(); q.next())
        text += q.field(0).asString();
    return text;
}

void VersionRun::Steps::runScriptStatement(QString statement, const QString& mode)
{
    const QString trimmed = statement.trimmed();
    const QString head = trimmed.left(2);
    if (head == QLatin1String("/*") || trimmed.startsWith(QLatin1Char('{')))
        inComment_ = true;
    if (inComment_) {
        // Either closing sign ends the comment, whichever sign opened it; the text up to and
        // including the sign is cut off.
        const qsizetype close = statement.indexOf(QLatin1String("*/"));
        if (close >= 0) {
            inComment_ = false;
            statement = statement.mid(close + 2);
        }
        const qsizetype brace = statement.indexOf(QLatin1Char('}'));
        if (brace >= 0) {
            inComment_ = false;
            statement = statement.mid(brace + 1);
        }
    }
    // head is from the text before the cut. A statement that begins with "--" or "//" is left out
    // whole, with the lines that follow its first one.
    if (inComment_ || head == QLatin1String("--") || head == QLatin1String("//"))
        return;
    // What is left of a statement that was only a comment is no statement.
    if (statement.trimmed().isEmpty())
        return;
    execLogged(statement, mode);
}

void VersionRun::Steps::runStatements(QChar kind)
{
    for (const NamedRecord& r : records(kind)) {
        showObject(r.name);
        QString text = body(r.id);
        // Starts afresh for each record, so a comment left open in one script does not swallow the
        // next one.
        inComment_ = false;
        if (!text.isEmpty()) {
            // Statement mode "E" sends the whole body as one statement, so a "$$" inside it is not
            // a separator.
            if (r.statementMode == QLatin1String("E")) {
                runScriptStatement(text, r.errorMode);
            } else {
                // The added mark closes the last statement, and the line break after each mark is
                // dropped. A body "A$$\r\nB" becomes "A$$B$$" and runs as A and then B.
                text += Mark;
                text.replace(Mark + QStringLiteral("\r\n"), Mark);
                // What is left always ends in the added mark, so indexOf finds one while more than
                // two characters remain, and each round shortens the text. An empty piece between
                // two marks is dropped by runScriptStatement.
                while (text.size() > 2) {
                    const qsizetype end = text.indexOf(Mark);
                    runScriptStatement(text.left(end), r.errorMode);
                    text = text.mid(end + Mark.size());
                }
            }
        }
        stepProgress();
    }
}

// Compares each table of the file with the catalog: a missing table is created, an existing one
// gets its missing columns and has differing ones altered. Columns that only the database has are
// left as they are; nothing is dropped. Each refusal and failure here has mode "V" and so fails
// the run.
void VersionRun::Steps::applyTables()
{
    Query columns(
        c_, QStringLiteral("SELECT id, nev, tipus, hossz, tizedes, \"notnull\", deflt FROM zrk_obj_gyerek "
                           "WHERE fej_id = :xfej_id ORDER BY sor, id"));
    for (const NamedRecord& t : records(QLatin1Char('T'))) {
        showObject(t.name);
        log(t.name);
        columns.bind(QStringLiteral("xfej_id"), t.id);
        columns.open();
        QList<FileColumn> fileColumns;
        // A NULL type becomes -1, the value FileColumn uses for not given; only the flag "I" makes
        // a column NOT NULL.
        for (columns.first(); !columns.eof(); columns.next())
            fileColumns << FileColumn{columns.field(1).asString(),
                                      columns.field(2).isNull() ? -1 : columns.field(2).asInt(),
                                      columns.field(3).asInt(),
                                      columns.field(4).asInt(),
                                      columns.field(5).asString() == QLatin1String("I"),
                                      columns.field(6).asString()};
        // The rows are copied and the query is closed before any table is changed; the next table
        // binds and opens it again.
        columns.close();

        // The name comes from the file and has to stand in the SQL as text, where it cannot be
        // bound, so it is checked first. The checked form is also the lower-case one that the
        // catalog is asked for.
        const std::optional<QString> table = checkedName(t.name);
        if (!table) {
            refuse(QStringLiteral("create table ") + t.name, unsafeNameMessage(t.name), QStringLiteral("V"));
            stepProgress();
            continue;
        }
        // A table has at least one column: none means there is no such table.
        const QList<platform::CatalogColumn> present = catalog_.columns(*table);
        if (!present.isEmpty()) {
            for (const FileColumn& fc : fileColumns) {
                const ColumnResult wanted = columnOf(fc);
                // Only this column is refused. The others are still handled, so one run logs all
                // the column errors of the table.
                if (!wanted.error.isEmpty()) {
                    refuse(QStringLiteral("alter table %1 add %2").arg(t.name, fc.name), wanted.error,
                           QStringLiteral("V"));
                    continue;
                }
                // wanted.column.name is in lower case and the comparison is exact.
                const auto found =
                    std::find_if(present.begin(), present.end(), [&](const platform::CatalogColumn& p) {
                        return p.name == wanted.column.name;
                    });
                if (found == present.end()) {
                    // Only a copy gets the quoted name, because wanted itself must keep the plain
                    // one. The quotes let a column be called by a word that SQL reserves.
                    database::ColumnDef added = wanted.column;
                    added.name = platform::Dialect::quoteIdentifier(added.name);
                    execLogged(
                        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                            .arg(platform::Dialect::quoteIdentifier(*table), builder_.columnSql(added)),
                        QStringLiteral("V"));
                    continue;
                }
                // Both sides are put in the dialect's own words, so types that the dialect writes
                // alike cause no change. The default is not part of the description: a column that
                // differs only in its default is left alone.
                if (describe(c_.dialect(), wanted.column, *found) == describe(c_.dialect(), *found))
                    continue;
                // This text is for the log and the issued list only; alterColumn does the work,
                // which on SQLite is not a single ALTER statement.
                const QString text = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2")
                                         .arg(*table, describe(c_.dialect(), wanted.column, *found));
                execLogged(text, QStringLiteral("V"), [&] {
                    // The columns are read again because present dates from before the loop and
                    // lacks a column added since.
                    alterColumn(c_, builder_, *table, catalog_.columns(*table), wanted.column);
                });
            }
        } else {
            // A new table is made whole or not at all: one column that cannot become SQL refuses
            // the table, and the log shows the first such error. A table without columns is
            // refused too.
            database::TableDef created{platform::Dialect::quoteIdentifier(*table), {}, {}, {}};
            QString refused;
            for (const FileColumn& fc : fileColumns) {
                const ColumnResult wanted = columnOf(fc);
                if (!wanted.error.isEmpty() && refused.isEmpty())
                    refused = wanted.error;
                database::ColumnDef c = wanted.column;
                c.name = platform::Dialect::quoteIdentifier(c.name);
                created.columns << c;
            }
            if (!refused.isEmpty() || created.columns.isEmpty())
                refuse(QStringLiteral("create table ") + t.name.toUpper(),
                       refused.isEmpty() ? QStringLiteral("A táblának nincs oszlopa.") : refused,
                       QStringLiteral("V"));
            else
                for (const QString& statement : builder_.createTableStatements(created))
                    execLogged(statement, QStringLiteral("V"));
        }
        stepProgress();
    }
}

void VersionRun::Steps::applyIndexes()
{
    // An index record holds only its table's id, so the table's name is found by joining
    // zrk_obj_fej with itself.
    Query tables(c_, QStringLiteral("SELECT a.id, b.nev FROM zrk_obj_fej a, zrk_obj_fej b "
                                    "WHERE a.verzio <> 'T' AND a.tipus = 'I' AND a.fej_id = b.id"));
    tables.open();
    QHash<qint64, QString> tableOf;
    for (tables.first(); !tables.eof(); tables.next())
        tableOf.insert(tables.field(0).asInt64(), tables.field(1).asString());
    // An index column points to the id of a table column, whose row holds the name. The order by
    // a.sor is the order of the columns in the index, which matters to the comparison below.
    Query wantedColumns(
        c_, QStringLiteral("SELECT b.nev FROM zrk_obj_gyerek a, zrk_obj_gyerek b "
                           "WHERE a.fej_id = :xfej_id AND a.gyerek_id = b.id ORDER BY a.sor, a.id"));
    // Mode for all index statements and refusals: they are logged as passed over and never fail
    // the run.
    const QString E = QStringLiteral("E");
    // The database's indexes, read once; the step keeps the list as it drops and creates them.
    QHash<QString, platform::CatalogIndex> indexes;
    for (const platform::CatalogIndex& index : catalog_.indexes())
        indexes.insert(index.name, index);
    for (const NamedRecord& ix : records(QLatin1Char('I'))) {
        // Without a header row for its table the index has no map entry; it is left out, but still
        // counted for the progress.
        if (!tableOf.contains(ix.id)) {
            stepProgress();
            continue;
        }
        showObject(ix.name);
        log(ix.name);
        wantedColumns.bind(QStringLiteral("xfej_id"), ix.id);
        wantedColumns.open();
        QStringList names;
        for (wantedColumns.first(); !wantedColumns.eof(); wantedColumns.next())
            names << wantedColumns.field(0).asString();
        wantedColumns.close();
        const QString rawTable = tableOf.value(ix.id);
        // Made of the names as the file gives them and used only in the log, never executed.
        const QString described =
            QStringLiteral("create index %1 on %2 (%3)").arg(ix.name, rawTable, names.join(QLatin1Char(',')));
        const std::optional<QString> name = checkedName(ix.name);
        const std::optional<QString> table = checkedName(rawTable);
        QStringList columns;
        QString unsafe = !name ? ix.name : !table ? rawTable : QString();
        for (const QString& n : names) {
            const std::optional<QString> checked = checkedName(n);
            if (!checked && unsafe.isEmpty())
                unsafe = n;
            columns << checked.value_or(QString());
        }
        if (!unsafe.isEmpty() || columns.isEmpty()) {
            log(ix.name);
            refuse(described,
                   unsafe.isEmpty() ? QStringLiteral("Az indexnek nincs oszlopa.")
                                    : unsafeNameMessage(unsafe),
                   E);
            stepProgress();
            continue;
        }
        const auto known = indexes.constFind(*name);
        const std::optional<platform::CatalogIndex> present =
            known == indexes.constEnd() ? std::nullopt : std::optional<platform::CatalogIndex>(*known);
        log(ix.name);
        bool missing = !present;
        // Written as one text, so the order of the columns counts: "(a,b)" and "(b,a)" differ, and
        // the index is then dropped and created anew. Only the columns are compared, no other
        // property of the index.
        const QString wanted = QLatin1Char('(') + columns.join(QLatin1Char(',')) + QLatin1Char(')');
        if (present && present->table != *table) {
            // An index name serves the whole database: another table's index is left alone.
            refuse(described, QStringLiteral("Az index neve már a(z) %1 táblán foglalt.").arg(present->table),
                   E);
            stepProgress();
            continue;
        }
        if (present &&
            QLatin1Char('(') + present->columns.join(QLatin1Char(',')) + QLatin1Char(')') != wanted) {
            // The entry goes only when the drop has succeeded. The create is tried in either case,
            // and if the old index is still there its error is logged as well.
            if (execLogged(QStringLiteral("DROP INDEX %1").arg(platform::Dialect::quoteIdentifier(*name)), E))
                indexes.remove(*name);
            missing = true;
        }
        if (missing) {
            QStringList quoted;
            for (const QString& col : columns)
                quoted << platform::Dialect::quoteIdentifier(col);
            // Entered in the list only after success, so a later record of the same name is
            // compared with what the database really has.
            if (execLogged(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                               .arg(platform::Dialect::quoteIdentifier(*name),
                                    platform::Dialect::quoteIdentifier(*table),
                                    quoted.join(QStringLiteral(", "))),
                           E))
                indexes.insert(*name, platform::CatalogIndex{*name, *table, columns, false, false});
        }
        stepProgress();
    }
}

void VersionRun::Steps::applyProcedures()
{
    // Group 1 is the keyword to be replaced, group 3 the name up to a blank or "(". The blanks at
    // the front must be allowed, since a stored body begins with a line break.
    static const QRegularExpression leading(
        QStringLiteral("^\\s*(CREATE\\s+OR\\s+REPLACE|CREATE|ALTER)\\s+(PROCEDURE|FUNCTION)\\s+([^\\s(]+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const NamedRecord& r : records(QLatin1Char('P'))) {
        const QString text = body(r.id);
        const QRegularExpressionMatch m = leading.match(text);
        // A body that is empty or does not begin with such a heading runs nothing and logs
        // nothing, but counts for the progress.
        if (!text.isEmpty() && m.hasMatch()) {
            // In upper case and at most 100 characters, for the display and the log only; the
            // statement keeps the name as written.
            const QString name = m.captured(3).left(100).toUpper();
            showObject(name);
            log(name);
            // An engine without stored procedures is no error: the record is logged as left out
            // and the run goes on.
            if (!c_.dialect().keepsProcedures()) {
                log(QStringLiteral(" Az adatbázis nem tárol eljárást, a(z) %1 kimarad (elmegy)").arg(name));
            } else {
                // The server keeps the body as it stands; only its leading keyword is made re-runnable.
                const QString replaced = text.left(m.capturedStart(1)) + QStringLiteral("CREATE OR REPLACE") +
                                         text.mid(m.capturedEnd(1));
                execLogged(replaced, r.errorMode);
            }
        }
        stepProgress();
    }
}

void VersionRun::Steps::applySteps()
{
    QElapsedTimer defaultTimer;
    defaultTimer.start();
    // The caller may supply its own source of milliseconds; only differences of two readings are
    // used, so its starting point does not matter.
    const auto now = [&] { return run_.elapsed_ ? run_.elapsed_() : defaultTimer.elapsed(); };
    const qint64 started = now();
    // From here on execLogged fills the issued list.
    recordIssued_ = true;
    int total = 0;
    for (int i = 0; i < stepKinds().size(); ++i) {
        // A mask shorter than the list gives an empty text here, which leaves the step out. The
        // second loop makes the same test, so exactly the counted kinds can run.
        if (run_.setup_.mask.mid(i, 1) != QLatin1String("I"))
            continue;
        Query count(
            c_,
            QStringLiteral("SELECT COUNT(*) AS db FROM zrk_obj_fej WHERE verzio <> 'T' AND tipus = :xTIPUS"));
        count.bind(QStringLiteral("xTIPUS"), QString(stepKinds().at(i).kind));
        count.open();
        total += count.field(0).asInt();
    }
    startProgress(total);
    for (int i = 0; i < stepKinds().size(); ++i) {
        // failed is tested between steps only: the step in which an error occurs runs to its end,
        // and those after it are left out.
        if (failed || run_.setup_.mask.mid(i, 1) != QLatin1String("I"))
            continue;
        const StepKind& step = stepKinds().at(i);
        showStep(step.name);
        const qint64 stepStart = now();
        switch (step.kind.unicode()) {
        case 'E':
        case 'U':
            runStatements(step.kind);
            break;
        case 'T':
            applyTables();
            break;
        case 'I':
            applyIndexes();
            break;
        default:
            // Only 'P' is left for this branch; a new kind in stepKinds needs its own case, or it
            // would run as procedures.
            applyProcedures();
        }
        log(step.name + QStringLiteral(" kész ! (") + VersionLog::elapsedText(now() - stepStart) +
            QLatin1Char(')'));
        log({});
        showStep({});
        showObject({});
    }
    if (failed) {
        log({});
        log(QStringLiteral("A verzióváltásban hiba volt !"));
        log(QStringLiteral("A program nem indítható !"));
    } else {
        if (run_.display_)
            run_.display_->showProgress(maximum_, maximum_);
        log({});
        log(QStringLiteral("Verzióváltás kész ! (") + VersionLog::elapsedText(now() - started) +
            QLatin1Char(')'));
    }
}

void VersionRun::Steps::recordVersion()
{
    // Read once, so that the stored and the logged time are the same.
    const QDateTime moment = platform::Clock::now();
    // Leaves a single row in the table, as loadVersionFile looks only at the first one. These
    // statements do not go through execLogged: an error leaves run() as an exception, before the
    // commit.
    c_.execute(QStringLiteral("DELETE FROM zrk_obj_ver"));
    Query insert(c_, QStringLiteral("INSERT INTO zrk_obj_ver (szam, datum) VALUES (:xszam, :xdatum)"));
    insert.bind(QStringLiteral("xszam"), version).bind(QStringLiteral("xdatum"), moment);
    insert.execSql();
    // The program's own version file carries its schema version: the schema's record follows it.
    if (const std::optional<int> schemaVersion = ownSchemaVersion(version);
        schemaVersion && exists(QStringLiteral("zrk_sema_verzio"))) {
        const QString kind = database::instanceSchema().kind();
        // Only ever raises the number: with 9 from the file, a stored 7 becomes 9 and a stored 12
        // stays.
        Query raise(
            c_, QStringLiteral("UPDATE zrk_sema_verzio SET verzio = :v WHERE fajta = :kind AND verzio < :v"));
        raise.bind(QStringLiteral("v"), *schemaVersion).bind(QStringLiteral("kind"), kind);
        raise.execSql();
        // An update that changed nothing can mean a higher number or no row at all; this query
        // tells them apart, and only a missing row is inserted.
        Query present(c_, QStringLiteral("SELECT verzio FROM zrk_sema_verzio WHERE fajta = :kind"));
        present.bind(QStringLiteral("kind"), kind);
        present.open();
        if (present.isEmpty()) {
            Query add(c_, QStringLiteral("INSERT INTO zrk_sema_verzio (fajta, verzio) VALUES (:kind, :v)"));
            add.bind(QStringLiteral("kind"), kind).bind(QStringLiteral("v"), *schemaVersion);
            add.execSql();
        }
    }
    log(QStringLiteral(" "));
    log(version + QStringLiteral(". verzió leváltva ! ") + DateTimeText(moment));
}

VersionRun::VersionRun(Connection& target, VersionRunSetup setup, VersionRunDisplay* display,
                       std::function<qint64()> elapsedMilliseconds)
    : target_(target), setup_(std::move(setup)), display_(display), elapsed_(std::move(elapsedMilliseconds))
{
}

QString VersionRun::logFileName(const QString& targetName)
{
    // The target name becomes part of a file name, so it goes through safePart first.
    return platform::OutputPath::safePart(targetName) + QStringLiteral("_verzio.log");
}

// A session that may not write is turned away before the log or the database is touched. Otherwise
// a failure that was logged comes back in the result, while an error outside execLogged is thrown
// on to the caller.
VersionRunResult VersionRun::run(const std::optional<VersionFile>& file)
{
    issued_.clear();
    VersionRunResult result;
    if (!setup_.sessionMayWrite) {
        result.failed = true;
        result.reason = QStringLiteral("A lekérdező munkamenet nem futtathat verzióváltást.");
        return result;
    }
    // Forgets the lines of an earlier run, so the object can run again.
    log_.clear();
    if (!setup_.logFolder.isEmpty()) {
        const platform::OutputPath::Result path =
            platform::OutputPath::inFolder(setup_.logFolder, logFileName(setup_.targetName));
        // A log file that cannot be made does not stop the run; the lines are then kept in memory
        // only.
        if (!path.ok() || !log_.open(path.path))
            log_.close();
    }
    // New for each run, so failed, the version and the counters start from their defaults.
    Steps steps(*this);
    try {
        // Covers the tool's tables, the steps and the version record, so they stand or fall
        // together. PostgreSQL and SQLite both take back table changes too when a transaction is
        // not committed.
        platform::TransactionGuard transaction(target_);
        steps.createObjectTables();
        if (!steps.failed)
            steps.loadVersionFile(file);
        if (!steps.failed)
            steps.applySteps();
        if (!steps.failed)
            steps.recordVersion();
        if (!steps.failed)
            transaction.commit();
    } catch (...) {
        // No result is returned on this path; the log is closed first so that its file is not left
        // open.
        log_.close();
        throw;
    }
    log_.close();
    result.failed = steps.failed;
    result.reason = steps.reason;
    result.version = steps.version;
    return result;
}

} // namespace dbadmin
