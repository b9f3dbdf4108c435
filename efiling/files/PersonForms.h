#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// A person form written whole: its lines and the file name it is saved under.
struct PersonForm {
    QStringList lines;
    QString fileName;
};

// The three authority forms of one person, each from the work-list row (`zrk_wlist`, first by `ssz`)
// that the caller prepared under the list id, the person master and the company settings:
// - the employer certificate for the health-insurance cash benefit (mode 'O'),
// - the simplified-employment form 24T1042E (mode 'E'),
// - the continuous-incapacity data sheet (mode 'F').
// The file names are the prefix setting PW08_XML_ELOTAG followed by a name made from the form's kind and
// the person's name, made safe for a file name (platform::OutputPath). Throws ReturnError.
class PersonFormWriter {
public:
    explicit PersonFormWriter(platform::Connection& instance) : instance_(instance) {}

    PersonForm writeEmployerCertificate(const QString& listId);
    PersonForm writeSimplifiedEmployment(const QString& listId);
    PersonForm writeIncapacityRecord(const QString& listId);

private:
    platform::Connection& instance_;
};

// The form's date from the caller's text year.month.day (surrounding blanks and a trailing point
// allowed) as yyyyMMdd; empty when the text is no such date.
QString FormDateDigits(const QString& text);

} // namespace efiling
