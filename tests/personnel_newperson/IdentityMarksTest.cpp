// The identity marks of the person record: a load marks the shown person's tax id and TAJ number, typing
// re-checks them, the focus colours them yellow and leaving keeps only a mark made while typing; the
// numeric fields take digits only.
#include "RecordFixture.h"

#include "platform/ui/FieldColours.h"

#include <QLineEdit>
#include <QTest>

namespace {

using newpersontest::RecordFixture;

class IdentityMarksTest : public RecordFixture {
protected:
    QColor colour(const QString& name)
    {
        return driver->get<QLineEdit>(name).palette().color(QPalette::Base);
    }
    QString hint(const QString& name) { return driver->get<QLineEdit>(name).toolTip(); }
};

TEST_F(IdentityMarksTest, ALoadMarksAndTypingRechecks)
{
    // Person 1 is born 1980.01.02: a valid tax id of that date and a valid TAJ number.
    instanceSql(
        QStringLiteral("UPDATE zrk_kszt SET adosz = '8412731018', tajsz = '123456788' WHERE szem_id = 1"));
    open();
    const QColor normal = window->palette().color(QPalette::Base);
    EXPECT_EQ(hint(QStringLiteral("eAdosz")), QStringLiteral("Adóazonosító jel"));
    EXPECT_EQ(colour(QStringLiteral("eAdosz")), normal);
    EXPECT_EQ(hint(QStringLiteral("eTajsz")), QStringLiteral("TAJ szám"));
    EXPECT_EQ(colour(QStringLiteral("eTajsz")), platform::FieldColours::focusColour);

    // Person 2's numbers are not valid.
    window->selectListRow(1);
    EXPECT_EQ(colour(QStringLiteral("eTajsz")), platform::FieldColours::invalidColour);
    EXPECT_EQ(colour(QStringLiteral("eAdosz")), platform::FieldColours::invalidColour);

    // An eight-digit TAJ number is short and stays fuchsia after the field is left; entering and
    // leaving it again without typing gives the window colour.
    showPage(2);
    driver->type(QStringLiteral("eTajsz"), QStringLiteral("12345678"));
    EXPECT_EQ(hint(QStringLiteral("eTajsz")), QStringLiteral("A TAJ szám rövid"));
    driver->focus(QStringLiteral("eBesbero"));
    EXPECT_EQ(colour(QStringLiteral("eTajsz")), platform::FieldColours::invalidColour);
    driver->focus(QStringLiteral("eTajsz"));
    EXPECT_EQ(colour(QStringLiteral("eTajsz")), platform::FieldColours::focusColour);
    driver->focus(QStringLiteral("eBesbero"));
    EXPECT_EQ(colour(QStringLiteral("eTajsz")), normal);
    driver->press(QStringLiteral("btnMegsem2"));

    // A valid tax id whose birth date is not the stored one; the mark never blocks the save.
    showPage(3);
    driver->type(QStringLiteral("eAdosz"), QStringLiteral("8449841003"));
    EXPECT_EQ(hint(QStringLiteral("eAdosz")),
              QStringLiteral("Az adóazonosító jel jó de a születési dátumnak nem felel meg"));
    driver->press(QStringLiteral("btnOk3"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT adosz FROM zrk_kszt WHERE szem_id = 2")).toString(),
              QStringLiteral("8449841003"));
}

TEST_F(IdentityMarksTest, NumericFieldsTakeDigitsAndTheAllowanceFieldsNoEsc)
{
    open();
    showPage(1);
    driver->type(QStringLiteral("eAcimi"), QStringLiteral("9a02x1"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimi")), QStringLiteral("9021"));
    auto& family = driver->get<QLineEdit>(QStringLiteral("eK_gyerek"));
    family.setFocus();
    QTest::keyClick(&family, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(IdentityMarksTest, ThePresetPagesPayElementCodeTakesDigits)
{
    open();
    showPage(EditState::PresetPage);
    driver->press(QStringLiteral("bFelvitelelo"));
    driver->type(QStringLiteral("eElJogcim"), QStringLiteral("12a0"));
    EXPECT_EQ(driver->text(QStringLiteral("eElJogcim")), QStringLiteral("120"));
}

} // namespace
