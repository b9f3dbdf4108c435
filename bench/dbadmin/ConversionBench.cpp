// The conversion of a generated folder of every file of the older program (pay elements, 2,000 persons
// with their supplement, two pay items, a dependant, a standing element, a fund membership, a time
// header with two time rows, yearly totals, a month's data, a data-sheet row and a transfer target
// each, the ledger accounts, journal, settings, calendar and code file) against writing the same rows
// bare in one transaction, in the same run: the persons with their records, leave, supplement and
// address, every file's rows, the monthly rows of the completion, the tax flags of the current month
// and the version mark. The engine is SQLite, or the PostgreSQL server
// that ZRK_TEST_SERVER names. Prints a table of the fastest rounds: our time, the bare time, their ratio.
//
//   bench_conversion                  2,000 persons
//   bench_conversion --persons=500    another size
#include "bench/common/PairedRuns.h"
#include "core/procedures/CoreProcedures.h"
#include "dbadmin/conversion/ConversionRun.h"
#include "dbadmin/procedures/DbadminProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/text/CodePage.h"
#include "tests/support/SessionFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Times two ways of filling one database, with the database, the folder and the size kept in one
// shared environment that main fills. writeFolder lays out fixed-column text once, and
// conversionOurs hands that folder to ConversionRun each round. conversionBare never reads the
// folder: it binds the same values by hand, so a value changed in the folder has to be changed in
// the bare statements too. Both start from emptyTables with the clock stopped, because they fill
// the same tables. On the bare side one id counter runs down through conversionBare and
// LaterRowsBare, and person rows must exist before the later steps update them or select from
// them.
struct Environment {
    // Declared before db, so that if both are still set at destruction the connection goes first
    // and its database after it.
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    // The connection gets a pointer to this registry, so the registry has to live at least as long
    // as db.
    platform::ProcedureRegistry procedures = testsupport::coreProcedures();
    std::unique_ptr<platform::Connection> db;
    // The directory and the files in it are deleted when this object is destroyed, at the end of
    // the process.
    QTemporaryDir folder;
    // Has to be final before writeFolder runs: the files, the size of the id block and the loops
    // of the bare side all take their length from it.
    int persons = 2000;
};

Environment& env()
{
    // Built at the first call, which main makes after its QCoreApplication exists.
    static Environment e;
    return e;
}

// Puts text at a column counted from 1, as record layouts count them, and overwrites what stood
// there. A short line is first filled with blanks: at("abc", 5, "xy") widens the line to 6
// characters and gives "abc xy". A later call on overlapping columns wins.
QString at(QString line, int start, const QString& text)
{
    if (line.size() < start - 1 + text.size())
        line = line.leftJustified(start - 1 + text.size(), QLatin1Char(' '));
    line.replace(start - 1, text.size(), text);
    return line;
}

// Right-aligned in its field, so number(7, 3) gives two blanks and 7. A number with more digits
// than the width is not cut and would push the following columns to the right.
QString number(int n, int width)
{
    return QString::number(n).rightJustified(width, QLatin1Char(' '));
}

// Takes the list by value, so the closing line added here does not reach the caller's list. The
// file is opened without text mode, which is why each line end is written out as CR LF. Columns
// count characters before encoding; code page 852 has one byte for each, so they stay byte columns
// in the file.
void writeFile(const QString& name, QStringList lines)
{
    lines << QStringLiteral("*** VEGE ***");
    QFile file(env().folder.filePath(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QString& line : lines)
        file.write(CodePage::dos852().encode(line) + "\r\n");
}

void writeFolder()
{
    QStringList elements;
    // Codes 1 to 40 fill columns 1 to 3 and the name starts right behind them in column 4. The pay
    // items and standing elements below use codes 1 and 2, so these must stay in the range.
    for (int code = 1; code <= 40; ++code)
        elements << at(
            at(at(at(number(code, 3), 4, QStringLiteral("Jogcím %1").arg(code)), 41, QStringLiteral(" 0")),
               55, QStringLiteral("1,2,22")),
            268, QStringLiteral("1"));
    writeFile(QStringLiteral("ypjt.txt"), elements);
    QStringList persons, items, totals;
    for (int p = 1; p <= env().persons; ++p) {
        // The key fills columns 1 to 11 here and in the other files of a person, except the pay
        // items, where it starts in column 2.
        QString line = at(number(p, 11), 15, QStringLiteral("Dolgozó Árpád %1").arg(p));
        // Two six-wide numbers from column 99: 1 ends in column 104 and 2 in column 110. The bare
        // person row has them as kifh 1 and szerv 2.
        line = at(at(at(line, 42, QStringLiteral("T")), 99, QStringLiteral("     1     2")), 151,
                  QStringLiteral("20090101"));
        // Ten three-wide numbers: 20, 0, 10, 0 and then 1 to 6. The bare leave statement has the
        // same ten as its first values, maxfisz to max16.
        persons << at(line, 183, QStringLiteral(" 20  0 10  0  1  2  3  4  5  6"));
        // Two lines a person, so 2,000 persons give 4,000 pay items of 250000 each, for month 1.
        for (int code : {1, 2})
            items << at(at(at(QStringLiteral("A"), 2, number(p, 11)), 19, QStringLiteral(" 1")), 30,
                        number(code, 3) + QStringLiteral("  250000"));
        // The first amount, 3000000, is rend in the bare row and the second, 2500000, is ber.
        totals << at(at(number(p, 11), 12, QStringLiteral("   3000000.00")), 36,
                     QStringLiteral("   2500000.00"));
    }
    writeFile(QStringLiteral("ypszt.txt"), persons);
    writeFile(QStringLiteral("ypjogc.txt"), items);
    writeFile(QStringLiteral("yphavih.txt"), totals);
    writeFile(QStringLiteral("ypkod.txt"), {QStringLiteral("K        9Központ")});

    QStringList supplements, dependants, standing, funds, headers, times, months, sheets, targets;
    for (int p = 1; p <= env().persons; ++p) {
        const QString key = number(p, 11);
        // The birth date and a one-digit code stand together: 198001152 is 19800115 followed by 2,
        // which the bare update writes as szuldat 1980-01-15 and neme '2'.
        QString supplement = at(at(key, 72, QStringLiteral("198001152")), 95, QStringLiteral("Győr"));
        // Postcode and town share one string: 9021 takes columns 115 to 118 and the town starts in
        // 119.
        supplement =
            at(at(supplement, 115, QStringLiteral("9021Győr")), 139, QStringLiteral("Árpád út %1.").arg(p));
        supplement = at(at(supplement, 423, QStringLiteral("NI  1000")), 648, QStringLiteral("HU "));
        // The two parts of the name stand in separate columns; the bare update writes them joined
        // as one value in anev.
        supplements << at(at(supplement, 691, QStringLiteral("Kovács")), 721, QStringLiteral("Mária"));
        // The date 20050607 is followed directly by the code 1 and then by 1.01, the kod and ver
        // of the bare row.
        dependants << at(at(key, 12, QStringLiteral("Gyermek %1").arg(p)), 71,
                         QStringLiteral("200506071  1.01"));
        standing << at(at(key, 12, QStringLiteral("  1")), 47, QStringLiteral(" 15000      IIIIIIIIIIII"));
        // The eight blanks after 20090101 are an empty end date; the bare row has 9999-12-31 in
        // kilep for it.
        funds << at(at(key, 12, QStringLiteral("K010042")), 34, QStringLiteral("20090101        "));
        // Month 1, then 0 and 1, are honap, fokifsz and kifsz of the bare row. The time rows below
        // repeat this group in the same columns.
        headers << at(at(key, 16, QStringLiteral(" 1  0  1")), 71, QStringLiteral("22 0 8 1"));
        // The two rows of a person differ only in this code. The bare side writes them with kod 10
        // and 11, so the number in the file is not the number in the table for the first one.
        for (const char* code : {"  1", " 11"})
            times << at(at(at(key, 16, QStringLiteral(" 1  0  1")), 24, QString::fromLatin1(code)), 27,
                        QStringLiteral(" 1 5  5  0  8.00  5 40.00 12"));
        // The twelve blanks at column 1336 carry no value but stretch the line to 1347 characters,
        // the full length at which its last field ends.
        months << at(at(at(key, 12, QStringLiteral(" 1")), 95, QStringLiteral("      250000")), 1336,
                     QString(12, QLatin1Char(' ')));
        sheets << at(key, 12, QStringLiteral("B  1  12000"));
        targets << at(at(key, 18, QStringLiteral("Saját számla")), 102,
                      QStringLiteral("117000001234567800000000"));
    }
    writeFile(QStringLiteral("ypsztsz.txt"), supplements);
    writeFile(QStringLiteral("ypcsp.txt"), dependants);
    writeFile(QStringLiteral("ypkj.txt"), standing);
    writeFile(QStringLiteral("yptag.txt"), funds);
    writeFile(QStringLiteral("ypido.txt"), headers);
    writeFile(QStringLiteral("yptido.txt"), times);
    writeFile(QStringLiteral("yphavi.txt"), months);
    writeFile(QStringLiteral("ybelap9.txt"), sheets);
    writeFile(QStringLiteral("yput.txt"), targets);
    QStringList accounts, journal, calendar;
    // Account numbers 461 to 500, right-aligned in nine columns; writeShared builds the same
    // strings with the same call.
    for (int n = 1; n <= 40; ++n)
        accounts << at(number(460 + n, 9), 10, QStringLiteral("Főkönyvi számla %1").arg(n));
    // The eight blanks in front are an empty date, which the bare journal row holds as 9999-12-31.
    // The number n appears twice, in columns 9 to 13 and 116 to 118.
    for (int n = 1; n <= 10; ++n)
        journal << at(at(QStringLiteral("        "), 9, number(n, 5)), 116, number(n, 3));
    // The day pattern is 31 characters for every month, February too, and fills columns 22 to 52,
    // so the next group starts in column 53.
    for (int month = 1; month <= 12; ++month)
        calendar << at(at(QStringLiteral("Hónap %1").arg(month), 22, QString(31, QLatin1Char('M'))), 53,
                       QStringLiteral("22 0 8 1"));
    writeFile(QStringLiteral("yptuk.txt"), accounts);
    writeFile(QStringLiteral("ynaplo.txt"), journal);
    writeFile(QStringLiteral("ypszak.txt"), calendar);
    // The names stand here without the PW prefix that they have in the bare rows: NAPHO becomes
    // PWNAPHO. One setting is numeric and one is text, since the two are stored differently.
    writeFile(
        QStringLiteral("ypuy.txt"),
        {at(at(at(QStringLiteral("NAPHO"), 13, QStringLiteral("N")), 92, QStringLiteral(" 1")), 114,
            QStringLiteral("  1")),
         at(at(QStringLiteral("CEGNEV"), 13, QStringLiteral("C")), 14, QStringLiteral("Árvíztűrő Kft."))});
}

// The instance without the rows of the previous round.
void emptyTables()
{
    // These tables are emptied whole. A table that either side starts to fill has to be added
    // here, or its rows pile up from round to round and the later rounds no longer start from the
    // same state.
    for (const char* table : {"zrk_jt", "zrk_kszt", "zrk_kszt3", "zrk_pszab", "zrk_jogc", "zrk_havih",
                              "zrk_kszt2", "zrk_havi", "zrk_cim", "zrk_csp", "zrk_kjt", "zrk_ptag",
                              "zrk_naplo", "zrk_pszlatuk", "zrk_ido", "zrk_tido", "zrk_belap", "zrk_utalas"})
        env().db->execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    // This table and the two below keep the rows that do not come from a round: ids up to 10000
    // here and in zrk_puy, other years in zrk_pszak. Rows written by a round must therefore have
    // ids above 10000 to be removed.
    env().db->execute(QStringLiteral("DELETE FROM zrk_kod WHERE id > 10000"));
    env().db->execute(QStringLiteral("DELETE FROM zrk_puy WHERE id > 10000"));
    env().db->execute(QStringLiteral("DELETE FROM zrk_pszak WHERE ev = 2009"));
}

void conversionOurs(benchmark::State& state)
{
    for (auto _ : state) {
        // Deleting the old rows can take long and belongs to neither side's work, so the clock
        // stands still for it.
        state.PauseTiming();
        emptyTables();
        state.ResumeTiming();
        // The callback drops its text, so no output is mixed into the measured time. The run
        // object is new in each round and its construction is timed.
        conversion::ConversionRun run(*env().db, QStringLiteral("1"), [](const QString&) {});
        // QTemporaryDir gives its path without a closing slash, so it is added here.
        run.run(env().folder.path() + QLatin1Char('/'));
    }
}

// The bare rows of the files after the first ones: a person's supplement, address, dependant, standing
// element, fund membership, time header and rows, month rows, data-sheet row and transfer target, then
// the ledger accounts, journal, settings and calendar, and the tax flags of the current month.
class LaterRowsBare {
public:
    // Sets up one statement for each kind of row, to be bound again for every person. The object
    // keeps a reference to the connection, which must outlive it, and one timestamp for all its
    // rows.
    LaterRowsBare(platform::Connection& c, const QDateTime& now)
        : c_(c), now_(now),
          supplement_(
              c, QStringLiteral("UPDATE zrk_kszt SET acimi = '9021', acimv = :v, acimu = :u, icimi = '', "
                                "icimv = '', icimu = '', lcimi = '', lcimv = '', lcimu = '', anev = "
                                "'Kovács Mária', lnev = ' ', adosz = '', tajsz = '', szig = '', szigig = "
                                ":far, utlev = '', utlevig = :far, nytszam = '', szulh = :v, szuldat = "
                                ":born, neme = '2', szulhirsz = '', vasut50 = '', rehabkieg = '', tartozik "
                                "= '', lmd = :now, lmu = '1', allamp = 'HU ' WHERE szem_id = :p")),
          address_(
              c, QStringLiteral("INSERT INTO zrk_cim (szem_id, id, tipus, varos, utca, jelleg, irsz) VALUES "
                                "(:p, :id, 'AL', :v, :u, 'utca', '9021')")),
          dependant_(
              c, QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, tajszam, szuldat, kod, ver) VALUES "
                                "(:id, :p, :n, '', :born, 1, 1.01)")),
          standing_(
              c, QStringLiteral("INSERT INTO zrk_kjt (szem_id, jogcim, osszeg, a1, a2, a3, a4, a5, a6, a7, "
                                "a8, a9, a10, a11, a12, keret, hatralek, ver, kezelo, id) VALUES (:p, 1, "
                                "15000, 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 0, 0, "
                                "1.01, '', :id)")),
          fund_(c, QStringLiteral(
                       "INSERT INTO zrk_ptag (id, tip, szemely, jvk, penztar, kod, belep, kilep, rsorsz, "
                       "ver, szem_id, elso, crd, cru) VALUES (:id, 1, :sz, '01', '0042', '', :b, :far, "
                       "0, 1.01, :p, 0, :now, '1')")),
          header_(c, QStringLiteral(
                         "INSERT INTO zrk_ido (szem_id, ev, id, szemely, honap, fokifsz, kifsz, datt, "
                         "dati, munkarend, napnm, naprm, napp, napu) VALUES (:p, 2009, :id, :sz, 1, 0, "
                         "1, :far, :far2, '', 22, 0, 8, 1)")),
          time_(c, QStringLiteral(
                       "INSERT INTO zrk_tido (szem_id, ev, id, szemely, honap, fokifsz, kifsz, tol, ig, "
                       "nap1, nap2, ora, snap, sora, kezelo, kod, ab, crd, cru) VALUES (:p, 2009, :id, "
                       ":sz, 1, 0, 1, 1, 5, 5, 0, 8, 5, 40, '12', :k, 'A', :now, '1')")),
          before_(c, QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap) VALUES (:p, 2008, 1)")),
          month_(c, QStringLiteral(
                        "INSERT INTO zrk_havi (szem_id, ev, honap, ber, kiest1, kiesi1, kiest2, kiesi2, "
                        "kiest3, kiesi3, kiest4, kiesi4, nber, kezelo, id, ver, atlkeri, kiesj1, kiesj2, "
                        "kiesj3, kiesj4, jegyz1, "
                        "jegyz2, jegyz3, jegyz4) VALUES (:p, 2009, 1, 250000, :far, :far2, :far3, :far4, "
                        ":far5, :far6, :far7, :far8, 0, NULL, :id, 1, ' ', ' ', ' ', ' ', ' ', :j1, :j2, "
                        ":j3, :j4)")),
          flags_(c, QStringLiteral(
                        "INSERT INTO zrk_kszt2 (szem_id, ev, honap, besberj, adojo, eguhoz, egyedul, "
                        "jfizmin, szemely, adomod, crd, cru) VALUES (:p, 2009, 1, ' ', ' ', ' ', ' ', 'N', "
                        "1, 'N', :now, '1')")),
          sheet_(c,
                 QStringLiteral("INSERT INTO zrk_belap (szem_id, rtip, sor, osszeg_a, ev, ho, ver, crd, cru) "
                                "VALUES (:p, 'B', '  1', 12000, 2009, 0, 1.01, :now, '1')")),
          target_(c, QStringLiteral(
                         "INSERT INTO zrk_utalas (szem_id, id, kod, nev, acimi, acimv, acimu, bszam, "
                         "szoveg, bank, crd, cru) VALUES (:p, :id, :sz, 'Saját számla', '    ', :v, :u, "
                         "'117000001234567800000000', :s, 1, :now, '1')"))
    {
    }

    // Here p is the person's number from the folder and personId the id of the row already
    // inserted for it. The first statement is an update, so without that row it would change
    // nothing and the supplement would be lost. The counter is passed by reference and drops by 9
    // a person, and the caller goes on from where it ends.
    void write(int p, int personId, int& id)
    {
        const QDate far(9999, 12, 31);
        const QString town = QStringLiteral("Győr");
        const QString street = QStringLiteral("Árpád út %1.").arg(p);
        supplement_.bind(QStringLiteral("v"), town)
            .bind(QStringLiteral("u"), street)
            .bind(QStringLiteral("far"), far)
            .bind(QStringLiteral("born"), QDate(1980, 1, 15))
            .bind(QStringLiteral("now"), now_)
            .bind(QStringLiteral("p"), personId)
            .execSql();
        address_.bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("id"), --id)
            .bind(QStringLiteral("v"), town)
            .bind(QStringLiteral("u"), street)
            .execSql();
        dependant_.bind(QStringLiteral("id"), --id)
            .bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("n"), QStringLiteral("Gyermek %1").arg(p))
            .bind(QStringLiteral("born"), QDate(2005, 6, 7))
            .execSql();
        standing_.bind(QStringLiteral("p"), personId).bind(QStringLiteral("id"), --id).execSql();
        fund_.bind(QStringLiteral("id"), --id)
            .bind(QStringLiteral("sz"), p)
            .bind(QStringLiteral("b"), QDate(2009, 1, 1))
            .bind(QStringLiteral("far"), far)
            .bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("now"), now_)
            .execSql();
        header_.bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("id"), --id)
            .bind(QStringLiteral("sz"), p)
            .bind(QStringLiteral("far"), far)
            .bind(QStringLiteral("far2"), far)
            .execSql();
        // Each pass binds every parameter anew, including a fresh id, so the two rows share all
        // but id and code.
        for (int code : {10, 11})
            time_.bind(QStringLiteral("p"), personId)
                .bind(QStringLiteral("id"), --id)
                .bind(QStringLiteral("sz"), p)
                .bind(QStringLiteral("k"), code)
                .bind(QStringLiteral("now"), now_)
                .execSql();
        // A row for January 2008 with nothing but its key, written beside the full row of January
        // 2009.
        before_.bind(QStringLiteral("p"), personId).execSql();
        // The statement is not run yet: the loops below still add eight dates and four texts to
        // it.
        month_.bind(QStringLiteral("p"), personId).bind(QStringLiteral("id"), --id);
        // The first date parameter has no digit: n = 1 binds far, n = 2 binds far2, and so on to
        // far8.
        for (int n = 1; n <= 8; ++n)
            month_.bind(n == 1 ? QStringLiteral("far") : QStringLiteral("far%1").arg(n), far);
        for (int n = 1; n <= 4; ++n)
            month_.bind(QStringLiteral("j%1").arg(n), QString(20, QLatin1Char(' ')));
        month_.execSql();
        // Only January 2009 gets its flags row here; months 2 to 12 come later from one statement
        // a month.
        flags_.bind(QStringLiteral("p"), personId).bind(QStringLiteral("now"), now_).execSql();
        sheet_.bind(QStringLiteral("p"), personId).bind(QStringLiteral("now"), now_).execSql();
        // Town, street and text are blanks of fixed width, 20, 30 and 20, since the folder's line
        // has nothing for them and ends with the account number.
        target_.bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("id"), --id)
            .bind(QStringLiteral("v"), QString(20, QLatin1Char(' ')))
            .bind(QStringLiteral("u"), QString(30, QLatin1Char(' ')))
            .bind(QStringLiteral("s"), QString(20, QLatin1Char(' ')))
            .bind(QStringLiteral("sz"), p)
            .bind(QStringLiteral("now"), now_)
            .execSql();
        // Remembered for updateFlags, which has to find the January row of each person again.
        persons_ << personId;
    }

    // Rows that exist once a conversion, whatever the number of persons. They take 54 ids from the
    // same counter: 40 accounts, 2 settings and 12 months. The journal rows have no id column.
    void writeShared(int& id)
    {
        platform::Query account(
            c_, QStringLiteral("INSERT INTO zrk_pszlatuk (szlaszam, szoveg, id) VALUES (:s, :t, "
                               ":id)"));
        for (int n = 1; n <= 40; ++n)
            account.bind(QStringLiteral("s"), number(460 + n, 9))
                .bind(QStringLiteral("t"), QStringLiteral("Főkönyvi számla %1").arg(n))
                .bind(QStringLiteral("id"), --id)
                .execSql();
        platform::Query journal(
            c_, QStringLiteral("INSERT INTO zrk_naplo (datum, uts, fokifsz, ho, ev, havih, kjt, "
                               "kodtar, pszak, ptag, ptar, puy, utalas, sz_szemtol, sz_szemig, "
                               "sz_szervtol, sz_szervig, sz_kifhtol, sz_kifhig, sz_negyediktol, "
                               "sz_negyedikig) VALUES (:d, :n, :n2, :h, 2009, 0, 0, 0, 0, 0, 0, "
                               "0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
        // The same n goes into three columns, each through a parameter of its own name: for n = 3,
        // uts, fokifsz and ho are all 3.
        for (int n = 1; n <= 10; ++n)
            journal.bind(QStringLiteral("d"), QDateTime(QDate(9999, 12, 31), QTime(0, 0)))
                .bind(QStringLiteral("n"), n)
                .bind(QStringLiteral("n2"), n)
                .bind(QStringLiteral("h"), n)
                .execSql();
        platform::Query setting(c_,
                                QStringLiteral("INSERT INTO zrk_puy (nev, tipus, kod, hossz, id) VALUES (:n, "
                                               ":t, :k, :h, :id)"));
        setting.bind(QStringLiteral("n"), QStringLiteral("PWNAPHO"))
            .bind(QStringLiteral("t"), QStringLiteral("N"))
            .bind(QStringLiteral("k"), QStringLiteral("1"))
            .bind(QStringLiteral("h"), 1)
            .bind(QStringLiteral("id"), --id)
            .execSql();
        // A text setting is filled with blanks to 80 characters, so the 14 characters here get 66
        // blanks, and its length is null where the numeric one above has 1.
        setting.bind(QStringLiteral("n"), QStringLiteral("PWCEGNEV"))
            .bind(QStringLiteral("t"), QStringLiteral("C"))
            .bind(QStringLiteral("k"), QStringLiteral("Árvíztűrő Kft.").leftJustified(80, QLatin1Char(' ')))
            .bind(QStringLiteral("h"), QVariant())
            .bind(QStringLiteral("id"), --id)
            .execSql();
        platform::Query calendar(
            c_, QStringLiteral("INSERT INTO zrk_pszak (id, honev, rov, feladva, lezarva, "
                               "munkarend, napnm, naprm, napp, napu, ev, ho, jar, azonosito, "
                               "azonosito_nev) VALUES (:id, :n, '', 'N', 'N', :m, 22, 0, 8, 1, "
                               "2009, :ho, 0, 0, 'Naptár szerinti munkarend')"));
        for (int month = 1; month <= 12; ++month)
            calendar.bind(QStringLiteral("id"), --id)
                .bind(QStringLiteral("n"), QStringLiteral("Hónap %1").arg(month))
                .bind(QStringLiteral("m"), QString(31, QLatin1Char('M')))
                .bind(QStringLiteral("ho"), month)
                .execSql();
    }

    // Turns adojo from the blank that write inserted into I, with one update a person found by its
    // key. It must run after write has been called for all persons, because it goes through the
    // ids collected there.
    void updateFlags()
    {
        platform::Query flags(c_,
                              QStringLiteral("UPDATE zrk_kszt2 SET adojo = 'I', adomod = 'N', ak100ig = NULL "
                                             "WHERE szem_id = :p AND ev = 2009 AND honap = 1"));
        for (int personId : persons_)
            flags.bind(QStringLiteral("p"), personId).execSql();
    }

private:
    platform::Connection& c_;
    QDateTime now_;
    // Members are initialised in this order, not in that of the constructor's list, so the two are
    // kept the same.
    platform::Query supplement_, address_, dependant_, standing_, fund_, header_, time_, before_, month_,
        flags_, sheet_, target_;
    // Grows by one with each write and is never cleared; conversionBare makes a new object each
    // round, so the list starts empty.
    QList<int> persons_;
};

void conversionBare(benchmark::State& state)
{
    platform::Connection& c = *env().db;
    // Read once before the rounds, so reading the clock is not part of the measured time and all
    // rounds write the same timestamp.
    const QDateTime now = platform::Clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables();
        state.ResumeTiming();
        // Opened after the clock is running again, so the start of the transaction and its commit
        // both count.
        platform::TransactionGuard transaction(c);
        // The ids are handed out downwards from this number. A person takes 16 and the shared rows
        // 95, so 2,000 persons use 32,095 of the 60,200 asked for here. A new kind of row with an
        // id has to fit into the 30 a person.
        int id = database::drawNextId(c, 30 * env().persons + 200);
        platform::Query element(
            c,
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, szalap, szszaz, idoadat, jogcok, dio, adalap, "
                           "stat, id, ev, crd, cru) VALUES (:j, :n, 1, 0, :i, :k, :d, 2, :s, :id, "
                           "2009, :crd, '1')"));
        // The long columns are fixed fill of 100, 250, 30 and 10 characters, so the bare rows
        // carry data of realistic width.
        for (int code = 1; code <= 40; ++code)
            element.bind(QStringLiteral("j"), code)
                .bind(QStringLiteral("n"), QStringLiteral("Jogcím %1").arg(code))
                .bind(QStringLiteral("i"), QString(100, u'N'))
                .bind(QStringLiteral("k"), QString(250, u'_'))
                .bind(QStringLiteral("d"), QString(30, u'_'))
                .bind(QStringLiteral("s"), QString(10, u' '))
                .bind(QStringLiteral("id"), --id)
                .bind(QStringLiteral("crd"), now)
                .execSql();
        // The person row with every column the conversion writes, the empty addresses and identity included.
        const QStringList empties =
            QStringLiteral("acimi acimv acimu icimi icimv icimu lcimi lcimv lcimu anev lnev "
                           "adosz tajsz szig utlev nytszam szulh szulhirsz vasut50 rehabkieg "
                           "tartozik")
                .split(QLatin1Char(' '));
        // Both lists are built from the names above: 21 columns and 21 empty strings. Adding a
        // name there extends the column list and the values together, so they cannot get out of
        // step.
        platform::Query person(
            c, QStringLiteral(
                   "INSERT INTO zrk_kszt (szemely, nev, szamfa, szamfb, kifh, szerv, belep, kilep, "
                   "passzivtol, passzivig, mrendn, mrendr, tavtelj, szem_id, ev, dnap, ver, kezelo, "
                   "vegkiegho, crd, cru, %1) VALUES (:sz, :n, 'I', 'N', 1, 2, :b, :e, :e2, :e3, 8, 8, 1, "
                   ":id, 2009, 200911, 1, 10, 0, :crd, '1', %2)")
                   .arg(empties.join(QStringLiteral(", ")),
                        QStringList(empties.size(), QStringLiteral("''")).join(QStringLiteral(", "))));
        platform::Query record(
            c, QStringLiteral("INSERT INTO zrk_kszt3 (szem_id, id, tipus, kod, kodch, tol, ig, crd, cru) "
                              "VALUES (:p, :id, :t, :k, '', :b, :e, :crd, '1')"));
        platform::Query leave(
            c, QStringLiteral(
                   "INSERT INTO zrk_pszab (maxfisz, edkfisz, maxbetn, edkbetn, max11, max12, max13, max14, "
                   "max15, max16, max17, max18, max19, max20, edk11, edk12, edk13, edk14, edk15, edk16, "
                   "edk17, edk18, edk19, edk20, szem_id, ev, dnap, ver, kezelo) VALUES (20, 0, 10, 0, 1, 2, "
                   "3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :p, 2009, 200911, 1.01, 0)"));
        platform::Query item(
            c,
            QStringLiteral("INSERT INTO zrk_jogc (ab, id, szemely, jogcim, osszeg, honap, ev, ver, szem_id, "
                           "crd, cru) VALUES ('A', :id, :sz, :j, 250000, 1, 2009, 1, :p, :crd, '1')"));
        // Built once a round and inside the timing, so its statements are reused for all persons
        // but their setup still counts.
        LaterRowsBare later(c, now);
        platform::Query total(
            c, QStringLiteral("INSERT INTO zrk_havih (szem_id, ev, id, rend, ber) VALUES (:p, 2009, :id, "
                              "3000000, 2500000)"));
        for (int p = 1; p <= env().persons; ++p) {
            // Kept apart from the counter, which goes on falling while the person's other rows
            // take their ids; those rows refer back to this value.
            const int personId = --id;
            person.bind(QStringLiteral("sz"), p)
                .bind(QStringLiteral("n"), QStringLiteral("Dolgozó Árpád %1").arg(p))
                .bind(QStringLiteral("b"), QDate(2009, 1, 1))
                .bind(QStringLiteral("e"), QDate(9999, 12, 31))
                .bind(QStringLiteral("e2"), QDate(9999, 12, 31))
                .bind(QStringLiteral("e3"), QDate(9999, 12, 31))
                .bind(QStringLiteral("id"), personId)
                .bind(QStringLiteral("crd"), now)
                .execSql();
            // Three records a person. The 0 of the third only marks that there is no code and is
            // bound as null: K gets 1, S gets 2, F gets null.
            for (const auto& [type, code] : {std::pair{"K", 1}, std::pair{"S", 2}, std::pair{"F", 0}})
                record.bind(QStringLiteral("p"), personId)
                    .bind(QStringLiteral("id"), --id)
                    .bind(QStringLiteral("t"), QString::fromLatin1(type))
                    .bind(QStringLiteral("k"), code == 0 ? QVariant() : QVariant(code))
                    .bind(QStringLiteral("b"), QDate(2009, 1, 1))
                    .bind(QStringLiteral("e"), QDate(9999, 12, 31))
                    .bind(QStringLiteral("crd"), now)
                    .execSql();
            leave.bind(QStringLiteral("p"), personId).execSql();
            for (int code : {1, 2})
                item.bind(QStringLiteral("id"), --id)
                    .bind(QStringLiteral("sz"), p)
                    .bind(QStringLiteral("j"), code)
                    .bind(QStringLiteral("p"), personId)
                    .bind(QStringLiteral("crd"), now)
                    .execSql();
            total.bind(QStringLiteral("p"), personId).bind(QStringLiteral("id"), --id).execSql();
            // Comes after the person's insert, as its first statement updates that row.
            later.write(p, personId, id);
        }
        later.writeShared(id);
        platform::Query code(
            c, QStringLiteral("INSERT INTO zrk_kod (tipus, kod, nev, id) VALUES ('K', 9, 'Központ', :id)"));
        code.bind(QStringLiteral("id"), --id).execSql();
        // Starts at 2 because January was written person by person. Each statement makes one row
        // for every row of zrk_kszt, so all persons must be in by now; with 2,000 of them the
        // eleven passes add 22,000 rows to each of the two tables.
        for (int month = 2; month <= 12; ++month) {
            platform::Query flags(
                c,
                QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, ver, crd) SELECT szem_id, 2009, "
                               ":ho, 1, :crd FROM zrk_kszt"));
            flags.bind(QStringLiteral("ho"), month).bind(QStringLiteral("crd"), now).execSql();
            // The id is made from the person's id and the month: 12345 in month 2 gives 1234502.
            // Two digits are left for the month, so two persons or two months never give the same
            // id here.
            platform::Query results(
                c, QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, ver, id) SELECT szem_id, 2009, "
                                  ":ho, 1, szem_id * 100 + :ho FROM zrk_kszt"));
            results.bind(QStringLiteral("ho"), month).execSql();
        }
        later.updateFlags();
        // Without a condition, so every row of the table gets the mark. emptyTables leaves this
        // table alone, and later rounds write the same value again.
        c.execute(QStringLiteral("UPDATE zrk_obj_ver SET szam = ' 3.33 '"));
        transaction.commit();
    }
}

// One entry is a name, our function and the bare one, in that order. The registration and the
// printed table both read this list, so a further pair is added only here.
const bench::Operation operations[] = {
    {"conversion", conversionOurs, conversionBare},
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Read before the benchmark library sees the arguments and before the folder is written. The
    // 10 is the length of --persons= and also the place where the number starts; if the option is
    // given twice, the last one counts.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            env().persons = std::atoi(argv[i] + 10);
    }
    // Takes its own options out of argv. Ours stays in it without harm, since no report of unknown
    // arguments is asked for.
    benchmark::Initialize(&argc, argv);
    database::registerDbadminProcedures(env().procedures);
    // The database has to exist first, as the connection string comes from it.
    env().instance =
        std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance);
    env().db = std::make_unique<platform::Connection>(env().instance->connectionString());
    // The connection points at the registry in the environment, which was filled above and stays
    // in place until the process ends.
    env().db->setProcedures(&env().procedures);
    env().db->open();
    // Written once, before any round and outside all timing; every round reads the same files.
    writeFolder();

    const char* engine = testsupport::TestServer::isPostgres() ? "postgres" : "sqlite";
    bench::RatioReporter reporter;
    bench::registerPairs(operations, env().persons);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(engine, operations, {env().persons});
    // Closed by hand, connection before database, while the QCoreApplication still exists. Left to
    // the static environment, this would happen only after main has returned.
    env().db.reset();
    env().instance.reset();
    benchmark::Shutdown();
    return 0;
}
