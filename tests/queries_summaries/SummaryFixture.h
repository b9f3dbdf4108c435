#pragma once

#include "platform/clock/Clock.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"

#include <QString>
#include <QStringList>

// Lists of lines compared as one text, so that a failure shows the lines.
#define EXPECT_LINES(actual, expected)                                                                       \
    EXPECT_EQ(QStringList(actual).join(u'\n').toStdString(), QStringList(expected).join(u'\n').toStdString())

namespace summarytest {

// The longest name of the fixture: it must fit the lists and the printed lines.
inline const QString longName = QStringLiteral("Szentgyörgyi-Kovácsné Dőry Mária Ilona");

// A company in the payroll period 2024/3 with a calendar from 2023/11, two units and two pay points,
// four pay elements and three persons with February's items, month results and time rows:
//   10 Ábel Éva: unit 1, pay point 1, employed full time (8 hours), FEOR 2511, since 2020;
//   20 Csonka Béla: unit 2, pay point 1, employed 6 hours a day, FEOR 8211, entered 2024-02-15;
//   30 (longName): unit 1, pay point 2, commissioned, left 2024-02-10, a start card;
//   0 Külső Kata: outside the staff.
class SummaryFixture : public testsupport::SessionFixture {
protected:
    void SetUp() override;

    // The work-list rows of a list id, one text per row: the columns joined by '|'.
    QStringList rows(int listId, const QString& columns, const QString& condition = {});
    static QString allTexts(const platform::ReportDocument& document);
    static void saveSample(const platform::ReportDocument& document, const QString& name);

    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
};

} // namespace summarytest
