/*
 * Fills the signed-in session's database with a small, fixed set of company settings, persons and
 * yearly rows, against which the written files can be compared with golden ones. SetUp builds on
 * the base session, registers the procedures and then stores the settings and rows. A test may add
 * time rows with timeRow() before it runs a writer, and gets the expected text from GoldenLines().
 * The golden files depend on these values, so a change here can alter the expected output of
 * several tests.
 */
#include "tests/efiling/FilesFixture.h"

#include "efiling/procedures/EfilingProcedures.h"
#include "platform/data/StoredProc.h"
#include "tests/efiling/ReturnFixture.h"

namespace testsupport {

void FilesFixture::setting(const QString& key, const QString& value)
{
    dm().StoreSetting(key, QStringLiteral("C"), value, 255);
}

void FilesFixture::timeRow(int person, int year, int month, int code, int from, int to, double hours)
{
    // Static, so the numbering goes on from test to test within one run of the program and does
    // not restart with a new fixture. A test must not count on a particular id.
    static int id = 0;
    // The hours are formatted by QString::arg, which writes a decimal point whatever the locale,
    // so 7.5 stays valid SQL.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ora) VALUES (%1, %2, "
                       "%3, %4, %5, %6, %7, %8)")
            .arg(++id)
            .arg(person)
            .arg(year)
            .arg(month)
            .arg(code)
            .arg(from)
            .arg(to)
            .arg(hours));
}

void FilesFixture::SetUp()
{
    SessionFixture::SetUp();
    database::registerEfilingProcedures(procedures);
    // The file prefix below is built from this folder. A fatal failure in SetUp keeps googletest
    // from running the test body, so no writer starts with an unusable path.
    ASSERT_TRUE(folder.isValid());
    // The prefix is a folder plus the beginning of a file name: output lands in the temporary
    // folder under names starting with "bev_" and is removed with it.
    setting(QStringLiteral("PW08_XML_ELOTAG"), folder.filePath(QStringLiteral("bev_")));
    // The "&" has to be escaped in XML, and the accented letters depend on the encoding of the
    // file.
    setting(QStringLiteral("PWHN"), QStringLiteral("Próba & Társa Kft."));
    setting(QStringLiteral("PWADO"), QStringLiteral("12345678-2-42"));
    setting(QStringLiteral("PWCIMI"), QStringLiteral("1111"));
    setting(QStringLiteral("PWCIMV"), QStringLiteral("Budapest"));
    setting(QStringLiteral("PWCIMUTCA"), QStringLiteral("Fő"));
    setting(QStringLiteral("PWCIMKJ"), QStringLiteral("utca"));
    setting(QStringLiteral("PWCIMHSZ"), QStringLiteral("1."));
    setting(QStringLiteral("PWK_SZEM"), QStringLiteral("Kovács Éva"));
    setting(QStringLiteral("PWK_TEL"), QStringLiteral("06-1-234-5678"));
    setting(QStringLiteral("PWTBSZ"), QStringLiteral("TB123"));
    setting(QStringLiteral("PW08_XML_NS"), QStringLiteral("urn:teszt:nav"));
    setting(QStringLiteral("PWALTNY_XML_NS"), QStringLiteral("urn:teszt:alt"));
    setting(QStringLiteral("PWNYENYI_XML_NS"), QStringLiteral("urn:teszt:nyenyi"));

    // The most complete person, and the one the address and account rows below belong to. The
    // blank after 'Kiss Anna' is part of the stored value, so keep it when editing this statement.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, lnev, anev, szulh, szuldat, neme, allamp, tajsz, "
        "adosz, "
        "belep, acimi, acimv, a08, mrendn, mrendr, alkmin1, anyeba, szerv, allom) VALUES (1, 101, 'Kiss Anna "
        "', "
        "'Nagy Anna', 'Tóth Mária', 'Győr', '1984-05-06', 2, 'HUN', '123456789', '8412345678', '2019-05-01', "
        "'9021', 'Győr', 'I5', 8, 0.5, '20', 9999, 101, 1)"));
    // Several columns filled for person 1 are not given here, among them the country, the address
    // and a08, so writers meet their unset values. There is no person with id 2.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, lnev, anev, szulh, szuldat, neme, tajsz, adosz, belep, "
        "alkmin1, anyeba, szerv, allom) VALUES (3, 103, 'Szabó Péter', 'Szabó Péter', 'Kovács Ilona', "
        "'Pécs', "
        "'1970-12-24', 1, '111222333', '8300000003', '2005-02-01', '20', 9999, 102, 2)"));
    // Has no tax number (adosz). Its anyeba of 2008 sits right at the limit, between the 9999 of
    // the persons above and the 2007 of the one below, who is left out of the 2008 file.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, lnev, anev, szulh, szuldat, neme, allamp, tajsz, "
        "belep, "
        "alkmin1, anyeba, szerv, allom) VALUES (4, 104, 'Varga Éva', 'Varga Éva', 'Kiss Ida', 'Eger', "
        "'1980-02-29', 2, 'SRB', '444555666', '2007-01-01', '30', 2008, 103, 3)"));
    // Left out of the 2008 file: no longer reported in 2008.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, tajsz, belep, alkmin1, anyeba) VALUES "
                       "(5, 105, 'Régi Rudolf', '555666777', '2001-01-01', '20', 2007)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, utca, jelleg, hazszam) VALUES (1, 'AL', "
                               "'Baross', 'út', '12/A')"));
    // A second address of the same person with a street alone, next to the full one above.
    instanceSql(QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, utca) VALUES (1, 'LE', 'Posta')"));
    // Two accounts of one person, told apart by kod: one number of 24 digits, the other of 8.
    instanceSql(QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, bszam) VALUES (1, 1, 1, "
                               "'117730161234567800000000')"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, bszam) VALUES (2, 1, 2, '99999999')"));

    // NYENYI data of 2008.
    const QString feorName =
        QStringLiteral("Szoftverfejlesztő és alkalmazásfejlesztő mérnök, informatikai rendszergazda");
    // The full name has 75 characters and is cut to 70, so the stored text ends in "rendszer". The
    // name holds no apostrophe, which matters because it is put straight between quotes.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, munkaido, oraszam, mtol, mig, feor, "
                       "feornev, feortol, feorig) VALUES (3, 2008, 'S', 'T', '40', '2008-01-01', "
                       "'2008-12-31', '2511', '%1', '2008-01-01', '2008-12-31')")
            .arg(feorName.left(70)));
    // This fund row, dated 2005, goes in before the one dated 2001, so insertion order is not date
    // order.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, penztar, pbelep) VALUES (3, 2008, 'T', "
                       "99, '2005-01-01')"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, penztar, pbelep) VALUES (3, 2008, 'T', "
                       "12, '2001-07-01')"));
    // The second half of the year is stored before the first, so a writer that relied on insertion
    // order would swap the periods. The amounts run from 1 to 12, one for each column, which makes
    // two mixed-up columns visible in the output.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_nyedat (szem_id, ev, rjel, enap, unap, napok, nyjalap1, nyjalap2, nyjlev, nyjbef, "
        "tbjalapn, tbjlevn, k15_alap, k15_lev, k15_bef, k25_alap, k25_lev, k25_bef) VALUES (3, 2008, 'J', "
        "'2008-07-01', '2008-12-31', 184, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)"));
    // The figures agree with each other: 1200000 + 50000 = 1250000, of which 9.5 % is 118750, and
    // 15 % of 100000 is 15000. The 182 days count the leap day of 2008.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_nyedat (szem_id, ev, rjel, enap, unap, napok, nyjalap1, nyjalap2, nyjlev, nyjbef, "
        "tbjalapn, tbjlevn, k15_alap, k15_lev, k15_bef, k25_alap, k25_lev, k25_bef) VALUES (3, 2008, 'J', "
        "'2008-01-01', '2008-06-30', 182, 1200000, 50000, 114000, 114000, 1250000, 118750, 100000, 15000, "
        "15000, 0, 0, 0)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, kiestol, kiesig, kiesok) VALUES (3, "
                       "2008, 'K', '2008-03-03', '2008-03-07', 7)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, munkaido, oraszam, feor) VALUES (4, "
                       "2008, 'S', 'R', '20', '1234')"));
    // Person 5 does have a row for 2008. If he is missing from that year's file, it is because of
    // his anyeba of 2007 and not for want of data.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, munkaido) VALUES (5, 2008, 'S', 'T')"));
}

// Removes one closing line end, since the split would otherwise add an empty last line. Further
// blank lines at the end are kept and count in a comparison; an empty file gives a list with one
// empty string.
QStringList GoldenLines(const QString& name)
{
    QString text = ReadGolden(name);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace testsupport
