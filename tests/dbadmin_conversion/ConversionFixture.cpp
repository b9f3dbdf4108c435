/*
 * Supplies what the conversion tests share: export lines built by column, files written in the
 * right code page, and a conversion context on the test instance. SetUp() registers the procedures
 * first, then starts the session, and only then builds the context, which takes its connection
 * from that session. A test writes the files it cares about and may let completeFolder() add the
 * rest. Messages of the context collect in told, where a test can compare them.
 */
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include "dbadmin/conversion/ConversionRun.h"
#include "dbadmin/procedures/DbadminProcedures.h"
#include "platform/text/CodePage.h"

#include <QFile>
#include <QFileInfo>

namespace conversiontest {

QString fixedLine(std::initializer_list<std::pair<int, QString>> fields)
{
    QString line;
    for (const auto& [start, text] : fields) {
        if (line.size() < start - 1)
            line = line.leftJustified(start - 1, QLatin1Char(' '));
        // A field written over an earlier one replaces just the columns it covers and keeps the
        // rest. {1, "AB"} and {4, "X"} give "AB X"; a further {2, "Z"} gives "AZ X".
        line = line.left(start - 1) + text + line.mid(start - 1 + text.size());
    }
    return line;
}

void ConversionFixture::SetUp()
{
    database::registerDbadminProcedures(procedures);
    SessionFixture::SetUp();
    // The moment is fixed, so what the conversion derives from it doesn't depend on the day of the
    // test.
    context_ = std::make_unique<conversion::ConversionContext>(
        conversion::ConversionContext{dm().adoPeldany,
                                      [this] { return dm().NextId(); },
                                      QDateTime(QDate(2026, 3, 2), QTime(9, 30)),
                                      QStringLiteral("7"),
                                      [this](const QString& text) { told << text; },
                                      {}});
}

void ConversionFixture::writeFile(const QString& name, const QStringList& lines, bool dos852)
{
    QFile file(folder() + name);
    // A failed ASSERT leaves only this function; the calling test goes on without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const CodePage& page = dos852 ? CodePage::dos852() : CodePage::windows1250();
    for (const QString& line : lines)
        file.write(page.encode(line) + "\r\n");
}

void ConversionFixture::completeFolder()
{
    // A file that serves two passes is written at the first and found present at the second.
    for (const conversion::ConversionPass& pass : conversion::ConversionRun::passes()) {
        if (!QFileInfo::exists(folder() + pass.file))
            writeFile(pass.file, {QStringLiteral("*** VEGE ***")});
    }
}

int ConversionFixture::addPerson(int number, const QString& name)
{
    // The id is drawn from the instance's own counter and returned, since the other tables refer
    // to a person by szem_id and not by the personnel number.
    const int id = dm().NextId();
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (%1, %2, '%3')")
                    .arg(id)
                    .arg(number)
                    .arg(name));
    return id;
}

} // namespace conversiontest
