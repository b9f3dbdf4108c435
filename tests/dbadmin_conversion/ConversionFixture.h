#pragma once

#include "dbadmin/conversion/ConversionContext.h"
#include "tests/support/SessionFixture.h"

#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

namespace conversiontest {

// A fixed-width line written field by field at its start column (counted from 1); the columns between
// the fields are blanks.
QString fixedLine(std::initializer_list<std::pair<int, QString>> fields);

// A session on a fresh instance with the conversion's stand-in, a folder for the export files and a
// conversion context that records the messages it is told.
class ConversionFixture : public testsupport::SessionFixture {
protected:
    void SetUp() override;

    conversion::ConversionContext& context() { return *context_; }
    // Writes a file of the folder: the lines, each ended by CR LF, in code page 852 or Windows-1250.
    void writeFile(const QString& name, const QStringList& lines, bool dos852 = true);
    // Writes every file of the run with only its closing line, except those written already.
    void completeFolder();
    QString folder() const { return dir.path() + QLatin1Char('/'); }

    // One person of the instance with the personnel number, as the person file makes it.
    int addPerson(int number, const QString& name = QStringLiteral("Teszt Elek"));

    QStringList told;
    QTemporaryDir dir;

private:
    std::unique_ptr<conversion::ConversionContext> context_;
};

} // namespace conversiontest
