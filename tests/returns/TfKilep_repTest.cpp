/*
 * Drives the T1041 writer from a date selection to the finished XML file or to a refusal, and
 * reads the outcome from the recorded dialogs and the target folder. The selection has to be set
 * before writing, because the write call itself carries no date.
 */
#include "returns/leaver/TfKilep_rep.h"
#include "core/ui/HandOffs.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/returns/FormsFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The person record reaches the T1041 writer through its hand-off: the file is saved and named, or the
// refusal is told and nothing is reported as written.
class TfKilep_repTest : public testsupport::FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, belep, kilep, allamp) VALUES (1, 101, 'Kiss Anna', "
            "'2024-03-01', '9999-12-31', 'HUN'), (2, 102, 'Nagy Béla', '2024-03-01', '9999-12-31', 'HUN')"));
        printer = std::make_unique<TfKilep_rep>(WindowContext{module.get(), &dialogs, nullptr, {}});
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfKilep_rep> printer;
};

// Both persons entered on 2024-03-01, so the date selects the two together. The file name takes
// the date without dots and then the family names: 20240301, Kiss, Nagy.
TEST_F(TfKilep_repTest, TheGroupOfEntrantsIsWrittenAndNamed)
{
    // Calls go through the interface, as a caller holding only the hand-off would make them.
    T1041Writer& writer = *printer;
    writer.setT1041Selection(true, QStringLiteral("2024.03.01"));
    writer.WriteT1041Xml(QStringLiteral("B"), QStringLiteral("0"));
    const QString file = target(QStringLiteral("t41_20240301_Kiss_Nagy.xml"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Information),
              QStringList{file + QStringLiteral(
                                     " néven elkészült az xml fájl - 24T1041 20240301_Kiss_Nagy részére")});
    // The selection stays for the next call.
    EXPECT_TRUE(printer->T1041GroupRun);
    EXPECT_EQ(printer->T1041DateText, QStringLiteral("2024.03.01"));
}

TEST_F(TfKilep_repTest, ARefusalIsToldAndNoFileIsReported)
{
    // The date is stored unchecked here; the refusal comes from the write call, which quotes the
    // text.
    printer->setT1041Selection(true, QStringLiteral("március 1."));
    printer->WriteT1041Xml(QStringLiteral("B"), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.texts(platform::DialogKind::Information).isEmpty());
    EXPECT_EQ(
        dialogs.texts(platform::DialogKind::Error),
        QStringList{QStringLiteral("A T1041-es bejelentő dátuma (március 1.) nem év.hó.nap alakú; a fájl nem "
                                   "készült el.")});
}

} // namespace
