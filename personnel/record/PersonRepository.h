#pragma once

#include "personnel/record/PersonFlags.h"
#include "personnel/record/RowValues.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Connection;
}

// One row of the dated series (payment place 'K', organisational unit 'S', occupation 'F').
struct SeriesRow {
    int id = 0;
    QString type;
    int code = 0;
    QString kind; // `kodch2`: "Kifizető hely", "Szervezeti egység", "FEOR"
    QString name; // the code's name in the code table of the type (`nev` of `zrk_kod`)
    QDate from;
    QDate to;
};

// The absence-fee base of one month: amount and hours of the previous year ("E") and of the year
// ("A"), as texts.
struct AbsenceFeeRow {
    int month = 0;
    QString previousAmount;
    QString previousHours;
    QString amount;
    QString hours;
};

// Everything the record's pages show of one person in one payroll period, read and decoded.
struct PersonRecord {
    int personId = 0;
    RowValues person; // the zrk_kszt row
    RowValues month;  // the zrk_kszt2 row of the period with its zrk_havi pension and type name; empty
                      // when the person has none
    PersonFlags flags;
    MonthFlags monthFlags;

    // Employment page.
    int legalRelationIndex = -1; // `jogvi` - 1
    int staffCategoryIndex = -1; // `allom`
    int sexIndex = -1;           // `neme` - 1
    QString unitText;            // `szerv`, a blank and its name
    QString payPlaceText;        // `kifh`, a blank and its name
    QString feorName;            // the name of `feor` in code type 'F'; empty when none
    int workSchedule = 0;        // `munkarend`

    // Other-data and posting pages.
    QString a08_10, simplifiedKind, simplifiedColumnG; // characters 1, 2, 3 of `a08` ("I", "0", "N")
    QString a08baHint;
    QString bszamfHint;
    QString ekho;
    int startType = 0;
    bool startTypeMarked = false; // the start-card label in red
    QString postingAccount;       // 'TV' row: `kodch`
    QString postingName;          // 'TV' row: `kodch2`

    // Contribution page.
    int wageUnitIndex = 1; // 0 when `besberj` is "H"
    bool euh4Shown = false;

    // Taxation page.
    int taxAdvanceIndex = 1;
    int taxCreditIndex = 1;
    int taxCredit3Index = 2; // "Nem", "Részben", "Teljesen"
    QString freshMarriageLabel;
    QString foetuses;             // 'VA' row
    QStringList pregnancyFrom{3}; // year, month, day texts
    QStringList pregnancyTo{3};
    QString requestNote; // 'VA' "08" row: the label text; empty hides it

    // Address page (contacts).
    QString phone;
    QString email;

    // List pages.
    QList<SeriesRow> series;
    QList<RowValues> transfers;
    QList<RowValues> courtOrders;
    QList<RowValues> qualifications;
    QList<RowValues> monthData;
    QList<AbsenceFeeRow> absenceFee;

    // The number, prefix and name are shown lime: the exit date is after the period's first day.
    bool shownActive = false;

    // A rate field's text: the month row's value, "0" when empty.
    QString rate(const QString& column) const;
};

// Reads a person with every table the record's pages show (the person row, the month row of the
// period, the typed rows, the series, transfer targets, court orders, absence-fee base,
// qualifications, contacts and the month data of the year) and decodes the flag strings and derived
// values. Reads only; each call reads again, nothing is cached between persons.
class PersonRepository {
public:
    explicit PersonRepository(platform::Connection& instance);

    PersonRecord load(int personId, int year, int month);

    // The trimmed name of a code of `zrk_kod`; empty when none.
    QString codeName(const QString& type, int code);
    // The trimmed names of a code type in code order (empty: the type is missing).
    QStringList codeNames(const QString& type);

    static bool isActiveInPeriod(const QDate& exitDate, int year, int month);
    static QString a08baHint(int value);
    static QString bszamfHint(int value);
    static bool isMarkedStartType(int type);

private:
    platform::Connection& db_;

    // The trimmed names of the unit ('S'), the pay place ('K') and the occupation ('F') codes given, by
    // code type, in one statement; a type without a name is missing.
    QHash<QString, QString> unitPayPlaceAndFeorNames(std::optional<int> unit, std::optional<int> payPlace,
                                                     std::optional<int> feor);
};
