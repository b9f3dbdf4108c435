#pragma once

#include <QString>

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// The instance settings that the returns' form files read, each trimmed (empty when missing).
struct FormSettings {
    QString companyName;   // PWHN
    QString companyTaxNo;  // PWADO
    QString postcode;      // PWCIMI
    QString town;          // PWCIMV
    QString street;        // PWCIMUTCA
    QString streetKind;    // PWCIMKJ
    QString houseNumber;   // PWCIMHSZ
    QString contactPerson; // PWK_SZEM
    QString contactPhone;  // PWK_TEL
    QString contactEmail;  // PWK_EMAIL
    QString formNamespace; // the general forms' namespace (efiling::generalFormNamespaceKey)

    static FormSettings read(platform::Connection& db);
};

} // namespace returns
