/*
 * Prepares two databases for takeover tests: the instance, and a scratch database that plays the
 * outside system with its own staging and firm tables. A test stages a record, which is written to
 * both sides under one id, optionally adds a known worker, and runs a takeover with the prepared
 * settings. It then reads the results back from either side. Messages sent through the teller are
 * collected in a list for checking.
 */
#pragma once

// The two databases of the student takeovers: the outside system's staging tables in a database of
// their own, the local staging table, the client firm, the code types, the payroll calendar and the
// pay elements in the instance.
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "student/takeover/TakeoverSteps.h"
#include "tests/support/SessionFixture.h"

#include <QStringList>

#include <memory>

namespace testsupport {

class TakeoverFixture : public SessionFixture {
protected:
    // Pay elements of the settings: wage, share (with companion 110), cost, leave, meal, transfer.
    enum Element {
        // These values must equal the jogcim numbers inserted into zrk_jt in SetUp, as the
        // settings refer to the pay elements by them.
        Wage = 101,
        Share = 102,
        Cost = 103,
        Leave = 104,
        Meal = 105,
        Transfer = 106,
        // Not among the settings: it is tied to the share element through the felveszvele column
        // of row 102, which holds 110.
        Companion = 110
    };

    void SetUp() override
    {
        SessionFixture::SetUp();
        // A database of its own, so that a statement sent to the wrong connection cannot pass
        // unnoticed: adok_kapok exists on both sides, but here with four columns.
        outsideDb = std::make_unique<ScratchDatabase>(QStringLiteral("zt"));
        outside.setConnectionString(outsideDb->connectionString());
        // The connection must be open before the tables can be created over it.
        outside.open();
        outside.execute(QStringLiteral("CREATE TABLE adok_kapok (id INTEGER, tulajdonsagok VARCHAR(40), "
                                       "szemely INTEGER, adoazon VARCHAR(10))"));
        outside.execute(QStringLiteral(
            "CREATE TABLE adok_kapok_fnvb (id INTEGER, tulajdonsagok VARCHAR(32), jogc_id INTEGER)"));
        outside.execute(QStringLiteral(
            "CREATE TABLE tbl_cegek (adoszam BIGINT, nev VARCHAR(200), szekhely_irszam VARCHAR(10), "
            "szekhely_varos VARCHAR(100), szekhely_cim VARCHAR(200), koordinatorok VARCHAR(200), "
            "telefon1 VARCHAR(60))"));
        // The tax number 10000001 is the one stage() writes into its records, which ties them to
        // this firm.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_ceg (id, megnevezes, szekhely, adoszam, ertekhatar) VALUES "
                           "(301, 'Alma Kft.', 'Pécs', 10000001, 500000)"));
        instanceSql(QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (1, 'K', 7, 'Pénztár'), "
                                   "(2, 'K', 3, 'Bank'), (3, 'S', 12, 'Iroda'), (4, 'S', 15, 'Raktár')"));
        // The payroll calendar of 2024 without December.
        for (int m = 1; m <= 11; ++m)
            instanceSql(
                QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend, napnm, naprm, napp, "
                               "napu) VALUES (0, 2024, %1, 'MMMMMPV', 21, 0, 5, 4)")
                    .arg(m));
        // Element 102 alone names a companion in felveszvele; 0 stands for none.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, kezeles, felveszvele) VALUES (101, 'Diákbér', 5, 0), "
            "(102, 'Részjegy', 40, 110), (103, 'Költségtérítés', 6, 0), (104, 'Szabadság megváltás', 7, 0), "
            "(105, 'Étkezési hozzájárulás', 8, 0), (106, 'Átutalás', 90, 0), (110, 'Részjegy tőke', 41, 0)"));
        // Year and month agree with the 2024 and 3 that stage() writes into the records and lie
        // within the calendar above. Change them together.
        settings.year = 2024;
        settings.month = 3;
        settings.occupation = QStringLiteral("5111");
        settings.wageElement = Wage;
        settings.shareElement = Share;
        settings.costElement = Cost;
        settings.leaveElement = Leave;
        settings.mealElement = Meal;
        settings.transferElement = Transfer;
    }
    // The reverse of SetUp: the connection is closed before its database is dropped, and the base
    // is taken down last.
    void TearDown() override
    {
        outside.close();
        outsideDb.reset();
        SessionFixture::TearDown();
    }

    // One staged record with usable defaults. A test gives the id and the status and overwrites
    // just the fields it is about.
    struct Staged {
        Staged(qint64 recordId, QString recordStatus) : id(recordId), status(std::move(recordStatus)) {}
        qint64 id;
        QString status; // position 2: the kind
        QString taxId = QStringLiteral("8449841003");
        // The two spaces are deliberate input: knownWorker() stores the same name with a single
        // one.
        QString name = QStringLiteral("Árvai-Szőllősi  Borbála");
        int paymentMethod = 2;
        QString taxCredit = QStringLiteral("1");
        QString hours = QStringLiteral("7.5");
        int hourlyWage = 1000;
        QString deduction = QStringLiteral("0");
        QString postcode = QStringLiteral("7621");
        QString town = QStringLiteral("Pécs");
        QString street = QStringLiteral("Király utca 5.");
        QString account = QStringLiteral("117730160123456700000000");
        QString email;
        QString entry = QStringLiteral("2024.03.04");
        QString exit;
        // Written to szem_id, the person the record belongs to; 0 means that none has been found
        // yet.
        int matched = 0;
    };
    // The record in the local staging table and in the outside one, with the same id and status.
    void stage(const Staged& s)
    {
        // Firm, year, month, birth data and the number in tajsz are fixed in the statement; the
        // remaining values come from the Staged fields.
        platform::Query(
            dm().adoPeldany,
            QStringLiteral(
                "INSERT INTO adok_kapok (id, szem_id, szemely, tulajdonsagok, adoazon, ceg_adoszam, ev, ho, "
                "ora, "
                "besbero, rj_levonando, nev, lnev, anev, neme, szuldat, szulh, tajsz, irsz, varos, utca, "
                "allamp, "
                "bszam, email, kifmod, adojov, belepes, kilepes) VALUES (:id, :m, 0, :t, :a, 10000001, 2024, "
                "3, "
                ":ora, :ber, :rj, :nev, 'Árvai', 'Borbála', '2', '2001.05.17', 'Pécs', '123456788', :irsz, "
                ":varos, :utca, 'HUN', :bszam, :email, :kifmod, :adojov, :be, :ki)"))
            .bind(QStringLiteral("id"), s.id)
            .bind(QStringLiteral("m"), s.matched)
            .bind(QStringLiteral("t"), s.status)
            .bind(QStringLiteral("a"), s.taxId)
            .bind(QStringLiteral("ora"), s.hours.toDouble())
            .bind(QStringLiteral("ber"), s.hourlyWage)
            .bind(QStringLiteral("rj"), s.deduction.toDouble())
            .bind(QStringLiteral("nev"), s.name)
            .bind(QStringLiteral("irsz"), s.postcode)
            .bind(QStringLiteral("varos"), s.town)
            .bind(QStringLiteral("utca"), s.street)
            .bind(QStringLiteral("bszam"), s.account)
            .bind(QStringLiteral("email"), s.email)
            .bind(QStringLiteral("kifmod"), s.paymentMethod)
            .bind(QStringLiteral("adojov"), s.taxCredit)
            .bind(QStringLiteral("be"), s.entry)
            .bind(QStringLiteral("ki"), s.exit)
            .execSql();
        // The outside copy carries the same id, status and tax number, with szemely 0, so a test
        // can see what a takeover reports back.
        platform::Query(outside,
                        QStringLiteral("INSERT INTO adok_kapok (id, tulajdonsagok, szemely, adoazon) VALUES "
                                       "(:id, :t, 0, :a)"))
            .bind(QStringLiteral("id"), s.id)
            .bind(QStringLiteral("t"), s.status)
            .bind(QStringLiteral("a"), s.taxId)
            .execSql();
    }
    // A known worker with the year's month rows.
    void knownWorker(int personId, int number, const QString& taxId = QStringLiteral("8449841003"))
    {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, tajsz, acimi, acimv, acimu, "
                           "aktkif, szamfa, szamfb) VALUES (%1, %2, 'Árvai-Szőllősi Borbála', '%3', "
                           "'111111110', '7621', 'Pécs', 'Király utca 5.', 4, 'I', 'I')")
                .arg(personId)
                .arg(number)
                .arg(taxId));
        // All twelve months get a row, though the payroll calendar above ends with November.
        for (int m = 1; m <= 12; ++m)
            instanceSql(
                QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, adojo, adojo5) VALUES (%1, 2024, "
                               "%2, 'N', 'N')")
                    .arg(personId)
                    .arg(m));
    }
    // Gives the first column of the first row, or an invalid QVariant when the query finds
    // nothing, so that no row can be told from an empty text.
    QVariant outsideValue(const QString& sql)
    {
        platform::Query q(outside, sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Values come in the order of the query, so a test that compares the whole list needs an ORDER
    // BY when there are several rows. Padding at either end is trimmed off.
    QStringList column(const QString& sql)
    {
        platform::Query q(dm().adoPeldany, sql);
        q.open();
        QStringList values;
        for (q.first(); !q.eof(); q.next())
            values << q.field(0).asString().trimmed();
        return values;
    }
    // The function holds a pointer to this fixture and appends to its list, so it must not be
    // called after the fixture is gone.
    student::Tell teller()
    {
        return [this](const QString& message) { told << message; };
    }

    // Held by pointer so that TearDown can drop the database at a chosen moment, after the
    // connection is closed and before the base is taken down.
    std::unique_ptr<ScratchDatabase> outsideDb;
    platform::Connection outside;
    student::TakeoverSettings settings;
    QStringList told;
};

} // namespace testsupport
