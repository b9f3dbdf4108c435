#pragma once

#include <QString>

namespace platform {
class Connection;
class ReportData;
} // namespace platform

// The company block printed at the top of every page of the work-list printers: the company name,
// address and tax number from the instance settings.
struct CompanyBlock {
    QString name;       // PWHN
    QString postalCode; // PWCIMI
    QString town;       // PWCIMV
    QString street;     // PWCIMU
    QString taxNumber;  // PWADO

    static CompanyBlock read(platform::Connection& db);

    // The three lines as the list printer prints them: "1111, Budapest Fő utca 1.", "Adószám: ...".
    void setListVariables(platform::ReportData& data) const;
    // The three lines as the person printer prints them: "1111,Budapest Fő utca 1.", "Adószám : ...".
    void setPersonVariables(platform::ReportData& data) const;
    // The three lines as the range lists print them: "1111, Budapest Fő utca 1.", "Adószám : ...".
    void setRangeListVariables(platform::ReportData& data) const;
};
