#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Connection;
class Query;
} // namespace platform

// A dependant as the benefit base data window keeps it (a zrk_csp row): who counts for family
// allowance, with the allowance code.
struct BenefitDependant {
    int id = 0;
    int personId = 0;
    QString name, taj, taxId;
    QDate birthDate; // none when not known
    int code = 0;    // kod: a position of BenefitBase::allowanceCodes()
    QString motherName, fatherName;
};

// The benefit base data ("Alapadatok TB ellátásokhoz") on the instance connection: the dependants of a
// person with their allowance code, the month values csp1 of the year, and the single-parent flag of
// the person's month. Every value is bound; each statement stands alone.
class BenefitBase {
public:
    // user: the modify stamp's user of the calculated marks that a change clears.
    BenefitBase(platform::Connection& connection, QString user)
        : connection_(connection), user_(std::move(user))
    {
    }

    // "Nem jár, de beszámít", "Családi pótlék", "Emelt családi pótlék", six placeholders, "Nem számít be".
    static const QStringList& allowanceCodes();
    static constexpr int familyAllowance = 1;

    // The person's dependants, ordered by birth date (unknown dates first), then by id.
    QList<BenefitDependant> dependants(int personId) const;
    void insert(const BenefitDependant& d, int id);
    void update(const BenefitDependant& d);
    // Removes the dependant; the person's runs, which counted it, need calculating again.
    void remove(int id);

    // The months of the year: ev, honap, szem_id, csp1 of zrk_havi and egyedul of zrk_kszt2, honap > 0.
    platform::Query months(int personId, int year) const;
    // csp1 of the person's month row (none without the row).
    std::optional<int> monthCount(int personId, int year, int month) const;
    // egyedul of the person's zrk_kszt2 row of the month is 'I'.
    bool singleParent(int personId, int year, int month) const;
    // The statement that sets the single-parent flag: flag, stamp, user id, person id, year, month.
    static QString singleParentStatement();
    void setSingleParent(int personId, int year, int month, bool on, const QString& nowText,
                         const QString& userId);
    // Has the server recount the person's month (ZRK_cspszam).
    void recount(int personId, int year, int month);

private:
    platform::Connection& connection_;
    QString user_;
};
