// The settings of the older program and the brought-forward data-sheet figures.
#include "dbadmin/conversion/SettingImport.h"
#include "dbadmin/conversion/BenefitDataImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <gtest/gtest.h>

namespace {

using conversion::SettingImport;
using conversiontest::fixedLine;

// Checks how lines of the older settings file become rows of zrk_puy, and how data-sheet lines
// become rows of zrk_belap. For a setting, key() and value() turn the line into name and content,
// and importLine then inserts the row or updates the one that is there. The month's line has a
// second effect: it leaves the current month in the shared context, where other imports can read
// it.
class SettingImportTest : public conversiontest::ConversionFixture {};

// Name in columns 1 to 12, type at 13, value in 14 to 93, length from 114. The value is padded to
// eighty characters here because a text setting is compared with its blanks.
QString settingLine(const QString& name, const QString& type, const QString& value, const QString& length)
{
    return fixedLine({{1, name}, {13, type}, {14, value.leftJustified(80, u' ')}, {114, length}});
}

TEST_F(SettingImportTest, KeysAndValuesOfTheSettingsFile)
{
    // In the usual case the key is PW and the name without trailing blanks. Names starting with TU
    // or MU are rebuilt from their third character alone: TU2xxxxxxxxx gives PWTULO2 and drops the
    // rest, and TUL gives PWTULOL by the same rule. MINNYUG shows that M alone does not trigger
    // it.
    const struct {
        QString name, key;
    } keys[] = {
        {QStringLiteral("NAPEV       "), QStringLiteral("PWNAPEV")},
        {QStringLiteral("TU2xxxxxxxxx"), QStringLiteral("PWTULO2")},
        {QStringLiteral("MU4"), QStringLiteral("PWMUPO4")},
        {QStringLiteral("MINNYUG"), QStringLiteral("PWMINNYUG")},
        {QStringLiteral("TUL"), QStringLiteral("PWTULOL")},
    };
    for (const auto& k : keys)
        EXPECT_EQ(SettingImport::key(settingLine(k.name, QStringLiteral("C"), QString(), QString())), k.key)
            << k.name.toStdString();
    const QString padded = QStringLiteral("          2009");
    // The same content is read twice to show that the type decides: N drops the blanks around the
    // number, C keeps all eighty characters, the leading ten blanks included.
    EXPECT_EQ(
        SettingImport::value(settingLine(QStringLiteral("NAPEV"), QStringLiteral("N"), padded, QString())),
        QStringLiteral("2009"));
    EXPECT_EQ(
        SettingImport::value(settingLine(QStringLiteral("CEGNEV"), QStringLiteral("C"), padded, QString())),
        padded.leftJustified(80, u' '));
}

TEST_F(SettingImportTest, ANewKeyIsInsertedAndAKnownOneOnlyGetsItsValue)
{
    const int before = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy"));
    // Either 0 or 1, depending on whether the instance already holds the month setting; the
    // expected row count below allows for both.
    const int monthKnown =
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWNAPHO'"));
    const QStringList lines{
        settingLine(QStringLiteral("CEGNEV"), QStringLiteral("C"), QStringLiteral("Árvíztűrő Kft."),
                    QStringLiteral(" 80")),
        settingLine(QStringLiteral("MINNYUG"), QStringLiteral("N"), QStringLiteral("       30000"),
                    QStringLiteral("  5")),
        settingLine(QStringLiteral("NAPHO"), QStringLiteral("N"), QStringLiteral("  3"),
                    QStringLiteral(" 3 ")),
    };
    // A new import object reads the same lines a second time. The second round finds all keys
    // present and must update them, so the counts below would be too high if it inserted again.
    for (int round = 0; round < 2; ++round) {
        SettingImport import(context());
        for (const QString& line : lines)
            import.importLine(line);
    }
    // Type, value and length in one text, so a single comparison shows which of the three an
    // update touched.
    const auto setting = [this](const char* key) {
        return instanceValue(
                   QStringLiteral(
                       "SELECT tipus || '|' || kod || '|' || CAST(hossz AS VARCHAR(5)) FROM zrk_puy "
                       "WHERE nev = '%1'")
                       .arg(QString::fromLatin1(key)))
            .toString();
    };
    EXPECT_EQ(setting("PWCEGNEV"),
              QStringLiteral("C|%1|80").arg(QStringLiteral("Árvíztűrő Kft.").leftJustified(80, u' ')));
    // The seeded key keeps its type and length.
    EXPECT_EQ(setting("PWMINNYUG"), QStringLiteral("N|30000|12"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWNAPHO'")), 1);
    // PWCEGNEV is new and PWMINNYUG is known, so two rows are added when the month is new as well,
    // and one when it was already there: 2 - 0 or 2 - 1.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy")) - before, 2 - monthKnown);
    // The stored setting is trimmed, unlike the context's month below, which stays three
    // characters wide.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWNAPHO")), QStringLiteral("3"));
    // The month as the line gives it, blanks and all.
    EXPECT_EQ(context().currentMonth, QStringLiteral(" 3 "));
}

TEST_F(SettingImportTest, DataSheetRowsOfTheFile)
{
    const int person = addPerson(101);
    conversion::BenefitDataImport import(context());
    const int before = dm().NextId();
    import.importLine(fixedLine({{1, QStringLiteral("        999")}, { 12, QStringLiteral("B  1") }}));
    import.importLine(fixedLine({{1, QStringLiteral("        101")},
                                 { 12,
                                   QStringLiteral("K 12xx   12000    3400       0     -50") }}));
    // Two draws with both imports between them give neighbouring numbers, so neither the skipped
    // line nor the inserted row took an id from this counter.
    EXPECT_EQ(dm().NextId(), before + 1);
    // The line starts with K, then " 12" as sor, which keeps its blank. The two characters xx
    // after it are not read into these columns, and year, month 0 and cru are supplied by the
    // import.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT rtip || '|' || sor || '|' || CAST(ev AS VARCHAR(4)) || '|' || "
                                     "CAST(ho AS VARCHAR(2)) || '|' || cru FROM zrk_belap WHERE szem_id = %1")
                          .arg(person))
            .toString(),
        QStringLiteral("K| 12|2009|0|7"));
    // Four amounts of eight characters follow directly on one another, the last one negative. The
    // SELECT has no condition, which works because the line for the unknown number 999 left no
    // row.
    for (const auto& [column, value] : {std::pair{"osszeg_a", 12000}, std::pair{"osszeg_b", 3400},
                                        std::pair{"osszeg_c", 0}, std::pair{"osszeg_d", -50}})
        EXPECT_DOUBLE_EQ(
            instanceValue(QStringLiteral("SELECT %1 FROM zrk_belap").arg(QString::fromLatin1(column)))
                .toDouble(),
            value)
            << column;
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT ver FROM zrk_belap")).toDouble(), 1.01);
}

} // namespace
