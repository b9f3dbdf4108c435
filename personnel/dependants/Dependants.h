#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// One dependant of an employee (a zrk_csp row).
struct Dependant {
    int id = 0;
    int personId = 0;
    QString name, taxId, taj;
    QDate birthDate; // none when the birth date is not known
    QString birthPlace, motherName, fatherName;
    QString postcode, city, street, streetKind, houseNumber;
    QString months; // honapok: 12 quality codes, then 12 entitlement codes
    QString spouseTaxId, spouseName;
    QString disabled; // testi: read, never written by the register
};

// The 24-character month codes: character m is the quality code of month m, character 12 + m the
// entitlement code. Each field gives exactly one character; an empty field is a blank, so later months
// never shift.
namespace monthcodes {
inline constexpr int months = 12;
// All 24 codes "0", as a new dependant starts.
QString initial();
// The stored text from the quality codes of January..December and the entitlement codes likewise.
QString join(const QStringList& quality, const QStringList& entitlement);
// The code of the field: character `position` (0-based) of the stored text, empty when missing or blank.
QString at(const QString& stored, int position);
} // namespace monthcodes

// The dependants register's data on the instance connection: the dependants of an employee and the
// person-month flags and rates the register edits. Every value is bound. Both payroll runs read the
// dependants and the month row, so each write clears the employee's calculated marks in its transaction.
class DependantStore {
public:
    // user: the stamp of the calculated marks' modify columns.
    DependantStore(platform::Connection& connection, QString user)
        : connection_(connection), user_(std::move(user))
    {
    }

    // The employee's dependants, ordered by birth date.
    QList<Dependant> list(int personId) const;
    // Inserts a new row (kod 0, crd now) with the given id.
    void insert(const Dependant& d, int id, const QDateTime& now);
    // Updates every column but id, szem_id, kod, testi and crd; lmd now.
    void update(const Dependant& d, const QDateTime& now);
    void remove(int id);

    // "Megosztva érvényesíti" and "Egyedülálló" of the employee's month row (false when there is none).
    struct MonthFlags {
        bool jointClaim = false;
        bool singleParent = false;
    };
    MonthFlags monthFlags(int personId, int year, int month) const;
    // dio becomes 'I' or 'N' followed by its former characters 2 onwards.
    void setJointClaim(int personId, int year, int month, bool on);
    void setSingleParent(int personId, int year, int month, bool on, const QString& nowText,
                         const QString& userId);

    // The month's contribution settings on the "Járulék" tab.
    struct Contribution {
        int year = 0, month = 0;
        QString dej, dep, dnj, mvj, mnj, msh; // rates with two decimals as text ("4.00")
        qint64 allowance = 0;                 // testi, whole forints
        int szochoType = 0;
        QString szochoName; // the 'M2' code's name
    };
    QList<Contribution> contributions(int personId, int year) const;
    // Updates the month row; false when the employee has no such row.
    bool saveContribution(int personId, const Contribution& c);

private:
    platform::Connection& connection_;
    QString user_;

    // Runs the write and clears the employee's calculated marks in one transaction.
    template <class Write> auto changing(int personId, Write write);
};
