/*
 * Prepares the session that the health statistics tests share: settings, persons and the helpers
 * that add sick-pay rows and read files. The base session has to be set up first, because the
 * settings and the inserts both go through it. Sick-pay rows are left to the tests, which add them
 * by person id.
 */
#include "tests/returns_healthstats/HealthStatsFixture.h"

#include "returns/procedures/ReturnsProcedures.h"

#include <QFile>

namespace testsupport {

void HealthStatsFixture::setting(const QString& key, const QString& value)
{
    dm().StoreSetting(key, QStringLiteral("C"), value, 255);
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison of two
// missing files would pass.
QByteArray HealthStatsFixture::fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder is a string literal macro, joined to the slash at compile time.
QByteArray HealthStatsFixture::goldenBytes(const QString& name)
{
    return fileBytes(QStringLiteral(HEALTHSTATS_GOLDEN_DIR "/") + name);
}

// The day is the first one and days the length: day 1 with 5 days covers the 1st to the 5th.
void HealthStatsFixture::stretch(int id, int person, int year, int month, int day, int days, int code,
                                 int percent, int amount)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, szazalek, osszeg) "
                       "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
            .arg(id)
            .arg(person)
            .arg(year)
            .arg(month)
            .arg(day)
            .arg(days)
            .arg(code)
            .arg(percent)
            .arg(amount));
}

void HealthStatsFixture::SetUp()
{
    SessionFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    database::registerReturnsProcedures(procedures);
    setting(QStringLiteral("PWADO"), QStringLiteral("12345678242"));
    setting(QStringLiteral("PWKSH"), QStringLiteral("12345678620111301"));
    // The first two paths are file name prefixes, the third is the folder itself.
    setting(QStringLiteral("PWSTATJEL_II"), folder.filePath(QStringLiteral("II_")));
    setting(QStringLiteral("PWSTATJEL_CSED"), folder.filePath(QStringLiteral("CSED_")));
    setting(QStringLiteral("PWSTATJEL_III"), folder.path());
    setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
    setting(QStringLiteral("PWNAPHO"), QStringLiteral("8"));
    // Béla Bea was entered twice: the later record (szemely 202) is the one her cases reach.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, tajsz, neme, szuldat, belep, kilep) VALUES "
        "(1, 101, 'Árvíz Anna', '111222333', 2, '1980-05-06', '2010-01-01', '9999-12-31'), "
        "(2, 102, 'Béla Bea (régi)', '222333444', 2, '1990-04-15', '2012-01-01', '2015-12-31'), "
        "(3, 202, 'Béla Bea', '222333444', 2, '1990-04-15', '2016-01-01', '9999-12-31'), "
        "(4, 103, 'Cseh Csaba', '333444555', 1, '1975-11-20', '2011-01-01', '9999-12-31'), "
        "(5, 104, 'Taj Nélküli', NULL, 1, '1970-01-01', '2011-01-01', '9999-12-31')"));
}

} // namespace testsupport
