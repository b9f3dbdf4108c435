#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {
class Connection;
}

namespace student {

// One record of the local staging table as the takeovers read it, its texts trimmed as the intake
// pages show them.
struct StagedRecord {
    qint64 id = 0;
    QString status;                          // tulajdonsagok
    int matchedPerson = 0;                   // szem_id: the person found at intake, 0 for none
    QString taxId;                           // adoazon
    qint64 firmNumber = 0;                   // ceg_adoszam
    int year = 0;                            // ev
    int month = 0;                           // ho
    QString name, lastName, firstName;       // nev, lnev, anev
    QString sex, birthDate, birthPlace, taj; // neme, szuldat, szulh, tajsz
    QString postcode, town, street;          // irsz, varos, utca
    QString citizenship, account, email;     // allamp, bszam, email
    int paymentMethod = 0;                   // kifmod
    QString taxCredit;                       // adojov
    QString entry, exit;                     // belepes, kilepes
    qint64 hundredths = 0;                   // ora, in hundredths
    qint64 hourlyWage = 0;                   // besbero
    qint64 deduction = 0;                    // rj_levonando, whole forints

    // Character 2 of the status: '0' hours, '1' master data, '2' to '4' other amounts.
    QChar kind() const { return status.size() > 1 ? status.at(1) : QLatin1Char('0'); }
    // The status with its first character replaced, the rest kept up to `keep` characters.
    QString statusWith(QChar state, int keep = 31) const;

    static std::optional<StagedRecord> read(platform::Connection& instance, qint64 id);
};

} // namespace student
