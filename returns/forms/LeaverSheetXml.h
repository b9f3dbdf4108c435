#pragma once

#include "returns/forms/FormFile.h"

#include <QDate>
#include <QString>

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// The leaver data sheet of a person as an import file of the authority's form program: form
// "ADATLAP_" + the exit year, the person as taxpayer, the `abev` block, the header fields (employer,
// person, permanent address, exit date), one field per filled amount of the sheet's rows of the exit
// year, and the list date as the closing field. Saved as the prefix PWKI_XML_ELOTAG + the person's
// family name + ".xml".
//
// The field of a row's column L (A to F): "0" + section + "0001" + row letter + filler + row part + L +
// "A". The section is "A" for an order (`sorrend`) whose first two digits are up to 33, "B" from 34,
// "C" above 70; the row letter "D" in section A, else "C"; the filler "00" and the row part the first
// two characters of `sor`. Rows beginning "90" and "91" take the second and third characters; rows
// beginning "61" are section "B", letter "D", filler "0" and the first three characters; rows
// beginning "65" take letter "D". Before the first row of section B (by its order) the employer's tax
// number and the person's tax identification number open the section, once.
class LeaverSheetXml {
public:
    explicit LeaverSheetXml(platform::Connection& instance) : instance_(instance) {}

    // The file of the person for the list date (its closing field). A person unknown to zrk_kszt is
    // refused (efiling::ReturnError).
    FormFile build(int personId, const QDate& listDate);
    // The family name of the last build (every word of the name but the last).
    const QString& familyName() const { return familyName_; }
    // The clerk's message after the save.
    static QString savedMessage(const FormFile& file, const QString& familyName);

    // The field identifier of a sheet row's column.
    static QString fieldId(int order, const QString& code, QChar column);
    // The section letter of an order.
    static QChar section(int order);

private:
    platform::Connection& instance_;
    QString familyName_;
};

} // namespace returns
