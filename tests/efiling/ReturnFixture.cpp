/*
 * Fills a test database with one small, fixed set of return data. Set-up starts the session first,
 * then stores the settings and persons once, and after that repeats the month records, row
 * catalogue, field map and sheet rows for each year listed, so the years differ in little but
 * their number. The sheet rows refer to catalogue and map entries by row number, so a row added to
 * one usually needs its counterpart in the others. Expected results are read separately, from
 * golden files.
 */
#include "tests/efiling/ReturnFixture.h"

#include <QFile>

#include <span>

namespace testsupport {

namespace {

// Each year here gets the whole block of the loop in SetUp. The number also serves as an id in
// zrk_kszt3, where 1 is already taken.
const int years[] = {2022, 2023, 2024};

// Rows of the catalogue with their page and letter; every column of each gets a field in the map.
struct CatalogueRow {
    int row;
    int page;
    char letter;
};
// These rows go into both the catalogue table and the field map; the list below goes into the map
// alone. A sheet row used by a test should have its number here.
const CatalogueRow catalogue[] = {{300, 40, 'B'}, {301, 40, 'B'}, {322, 40, 'B'},
                                  {512, 80, 'F'}, {560, 90, 'G'}, {570, 90, 'G'}};
// Cells written through the text writer, which need a field but no catalogue row.
const CatalogueRow textRows[] = {{338, 40, 'B'}, {345, 40, 'B'}, {346, 40, 'B'}};

} // namespace

void ReturnFixture::setting(const QString& key, const QString& value)
{
    dm().StoreSetting(key, QStringLiteral("C"), value, 255);
}

// Builds the column list and the value list side by side. Row 300 with {4, 150000} and {5, 10000}
// becomes the columns ertek_4 and ertek_5 after the five fixed ones, with the values 150000 and
// 10000. Columns not named are left to the table's default.
void ReturnFixture::sheetRow(int person, int year, int row,
                             std::initializer_list<std::pair<int, qint64>> values)
{
    QString columns = QStringLiteral("szem_id, ev, ho, lap, sor");
    QString data = QStringLiteral("%1, %2, 3, 1, %3").arg(person).arg(year).arg(row);
    for (const auto& [column, value] : values) {
        columns += QStringLiteral(", ertek_%1").arg(column);
        // Column 7 is written as quoted text, the others as plain numbers.
        data += column == 7 ? QStringLiteral(", '%1'").arg(value) : QStringLiteral(", %1").arg(value);
    }
    // Both texts are filled in by one arg call, so a percent sign inside the first could not be
    // taken for a place marker of the second.
    instanceSql(QStringLiteral("INSERT INTO zrk_0608_j (%1) VALUES (%2)").arg(columns, data));
}

void ReturnFixture::SetUp()
{
    SessionFixture::SetUp();
    // The ampersand and the angle brackets are characters that XML has to escape, so output that
    // copies the name as it stands would not be well-formed.
    setting(QStringLiteral("PWHN"), QStringLiteral("Próba & Társa <Kft.>"));
    setting(QStringLiteral("PWADO"), QStringLiteral("12345678-2-42"));
    setting(QStringLiteral("PWCIMI"), QStringLiteral("1111"));
    setting(QStringLiteral("PWCIMV"), QStringLiteral("Budapest"));
    setting(QStringLiteral("PWCIMUTCA"), QStringLiteral("Fő"));
    setting(QStringLiteral("PWCIMKJ"), QStringLiteral("utca"));
    setting(QStringLiteral("PWCIMHSZ"), QStringLiteral("1."));
    setting(QStringLiteral("PWK_SZEM"), QStringLiteral("Kovács Éva"));
    setting(QStringLiteral("PWKIVA"), QStringLiteral("I"));

    // The double and trailing blanks in nev and the trailing blank in allamp are deliberate input;
    // tidying them would change what the tests cover.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, nev_vez, nev_ker1, lnev_vez, lnev_ker1, anev_vez, "
        "anev_ker1, adosz, tajsz, neme, allamp, szulh, szuldat, dio, belep, alkmin0, alkmin1, a08ba, jogvi) "
        "VALUES (1, 101, 'Kiss  Anna ', 'Kiss', 'Anna', 'Nagy', 'Anna', 'Tóth', 'Mária', '8412345678', "
        "'123456789', '2', 'HU ', 'Győr', '1984-05-06', 'NNNNNNNN', '2019-05-01', '1', '20', 0, 1)"));
    // This person leaves on 20 March 2024: inside the month for the 2024 return, but still ahead
    // for those of 2022 and 2023.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, nev_vez, nev_ker1, adosz, tajsz, neme, allamp, szulh, "
        "szuldat, dio, belep, kilep, alkmin0, alkmin1, a08ba, jogvi) VALUES (2, 102, 'Ábel Béla', 'Ábel', "
        "'Béla', '8398765432', '987654321', '1', 'HU', 'Pécs', '1983-01-02', 'IIIIIIII', '2010-01-01', "
        "'2024-03-20', '3', '20', 5, 2)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, a08ba) VALUES (3, 103, "
                               "'Cél Cecil', '8300000003', 99)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch, kodch2) VALUES (1, 1, 'TV', 'TV1', 'TV2')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_csp (szem_id, nev, adosz, hadosz, hnev, honapok) VALUES (1, "
                               "' Kiss Bence ', '8500000001', '8311111111', 'Kiss Péter', "
                               "'111111111111777777777777')"));
    // Unlike the first dependant, this one has no hadosz or hnev, and its honapok holds zeros
    // throughout.
    instanceSql(QStringLiteral("INSERT INTO zrk_csp (szem_id, nev, adosz, honapok) VALUES (1, 'Kiss Csilla', "
                               "'8500000002', '000000000000000000000000')"));

    for (int year : years) {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio, k_gyerek) VALUES (1, %1, 3, "
                           "'I', 2)")
                .arg(year));
        // The year fills both places marked %1: for 2024 the id is 2024 and the code '2024.03'.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch) VALUES (%1, 2, '08', '%1.03')")
                .arg(year));
        // A January record beside the March one below: a March figure for a1108_02 is 50000, while
        // a sum over the year would be 150000.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, a1108_02, szocho_ceg_alap) VALUES "
                           "(1, %1, 1, 100000, 200000)")
                .arg(year));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, a1108_02, berenkivuli, "
                           "szocho_ceg_alap, ado_ceg_alap) VALUES (1, %1, 3, 50000, 20000, 300000, 2500)")
                .arg(year));
        // A negative difference, next to a positive one under another code.
        instanceSql(QStringLiteral("INSERT INTO zrk_adonemek (ev, honap, akod, elter) VALUES (%1, 3, '182', "
                                   "-1234)")
                        .arg(year));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_adonemek (ev, honap, akod, elter) VALUES (%1, 3, '999', 50)")
                .arg(year));
        for (const CatalogueRow& r : catalogue)
            instanceSql(
                QStringLiteral("INSERT INTO zrk_0608_b (ev, lap, sor, szoveg) VALUES (%1, %2, %3, 'Sor')")
                    .arg(year)
                    .arg(r.page)
                    .arg(r.row));
        // Gives every row twelve fields, lettered A to L by column. Row 300, column 4 gets kod
        // 30004 and eazon 0B0001D300DA; the same column of row 301 gets 0B0009D301DA, because its
        // page part differs.
        for (const auto& rows :
             {std::span<const CatalogueRow>(catalogue), std::span<const CatalogueRow>(textRows)})
            for (const CatalogueRow& r : rows)
                for (int column = 1; column <= 12; ++column)
                    instanceSql(
                        QStringLiteral("INSERT INTO zrk_0608_xml (ev, kod, sor, oszlop, eazon) VALUES "
                                       "(%1, %2, %3, %4, '0%5%6D%3%7A')")
                            .arg(year)
                            .arg(r.row * 100 + column)
                            .arg(r.row)
                            .arg(column)
                            .arg(QLatin1Char(r.letter))
                            // The page part as the authority's list may give it; written as 0001.
                            .arg(r.row == 301 ? QStringLiteral("0009") : QStringLiteral("0001"))
                            .arg(QChar(u'A' + column - 1)));

        sheetRow(1, year, 300, {{4, 150000}, {5, 10000}});
        // The zero is stored as a value, which is not the same input as a column left out; row 570
        // of person 2 below does the same.
        sheetRow(1, year, 301, {{2, 5000}, {3, 0}});
        sheetRow(1, year, 322, {{1, 1}, {2, 2}});
        sheetRow(1, year, 512, {{1, 300000}});
        sheetRow(1, year, 560, {{3, 1}});
        sheetRow(1, year, 570, {{3, 4000}});
        sheetRow(2, year, 512, {{1, 200000}});
        sheetRow(2, year, 570, {{3, 0}});
        // Belongs to the person left out of the return. Counting him by mistake would raise column
        // 1 of row 512 from 500000 to 600000.
        sheetRow(3, year, 512, {{1, 100000}});
    }
}

// A file that cannot be opened gives a text with its name, so the failed comparison says what is
// missing. The content is decoded as UTF-8 with its line ends unchanged.
QString ReadGolden(const QString& name)
{
    QFile file(QStringLiteral(EFILING_GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(missing golden file %1)").arg(name);
    return QString::fromUtf8(file.readAll());
}

} // namespace testsupport
