#pragma once

#include "returns/forms/FormFile.h"
#include "returns/forms/FormSettings.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {
class SheetLines;
} // namespace efiling

namespace returns {

// The employer's annual certificate file of the 2016 tax year: one "16M29A" form of the employer, then
// one "16M29M" form per employee marked in the declaration data (zrk_ado_45 kind '0', e123 = 'I'), by
// family name, with the person's data, the certificate values of the M29 lines, the declarations and
// the dependants. Saved as the prefix PW08_XML_ELOTAG + "__16M29.xml".
//
// Each field identifier is written once per form: a line whose values map two of them to one field
// keeps the first, and the value left out is named in the notes. A value whose line and column have
// no field in the year's field map (zrk_m29_xml) stops the file (efiling::ReturnError), and so does a
// year without any field map: the writer serves the 2016 form only. The caller saves the file
// (FormFile::save) and only then writes the run log (logWritten).
class M29File {
public:
    static constexpr int year = 2016;
    static inline const QString logCode = QStringLiteral("29");
    static inline const QString logText = QStringLiteral("16M29-es  adóelszámolás írása rendben");

    // Told the progress label's text before each employee's form.
    using Progress = std::function<void(const QString& label)>;

    explicit M29File(platform::Connection& instance) : instance_(instance) {}

    FormFile build(const Progress& progress = {});
    // The run-log entry of a saved file (ZRK_naplo_monitor, code "29"); called only after the save.
    static void logWritten(platform::Connection& instance, const QString& user);

    // The certificate values of one line as (value, column of the field map), in the order written.
    static QList<std::pair<int, int>> lineValues(int line, int months, int o1, int o2, int o3, int o4);

    // Field "0A0001D001A" of an employee: "0" for an entry up to 2015 and for a later one without
    // brought-over income, "1" for a later entry with brought-over income of 1 forint or more (the
    // flag `broughtOver`).
    static QString broughtOverMark(int entryYear, bool broughtOver);

private:
    platform::Connection& instance_;
    FormSettings settings_;

    void addEmployerForm(QStringList& lines) const;
    void addEmployeeForm(QStringList& lines, int personId, QStringList& notes) const;
    void addRuleField(efiling::SheetLines& fields, int value, int column, int line, const QString& personName,
                      QStringList& notes) const;
    QString fieldIdFor(int line, int column) const;
};

} // namespace returns
