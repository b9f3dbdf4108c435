#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

// What the employment page ("Munkajog") and the address fields hand to its save.
struct EmploymentInput {
    QDate entry;
    QDate exit; // invalid: no exit date (stored as the open end 9999.12.31)
    QDate birth;
    QString birthPlace;
    QString birthPostcode;
    QString taxId;
    QString pensionerNumber;
    QString producerCard;
    QString taj;
    QString motherName;
    QString motherLast;
    QString motherFirst1;
    QString motherFirst2;
    QString birthName;
    QString birthLast;
    QString birthFirst1;
    QString birthFirst2;
    QString citizenship;
    QString dailyHours;    // decimal text, "." or ","
    QString shortDayHours; // decimal text
    int workSchedule = 0;  // `azonosito` of the chosen work schedule
    // Postcode, town and street line of the permanent, temporary and mailing address.
    QString address[9];
    int sexIndex = 0;
    int legalRelationIndex = 0;
    int staffCategoryIndex = 0;
    QString wage; // decimal text
    int wageUnitIndex = 0;
};

// Saves the employment page of a person with history: the identity columns as they stood go into
// `zrk__old_kszt`, then the person row and the window month's row are updated, the working-time headers
// of the entry and exit months follow the dates, the exit month gets its base row, the leave entitlement
// is recomputed when the entry moves or an exit is set, the leaver sheet of the exit year is called, and
// when the entry or exit moves within the window's month that month's time data is rebuilt.
//
// The whole save is one transaction: a failure of an unguarded step leaves nothing written. The three
// guarded statements of the time rebuild report their code ("S0052-es hiba." ...) and the save goes on.
class EmploymentSave {
public:
    static inline const QString timeRowsFailure = QStringLiteral("S0052-es hiba.");
    static inline const QString timeHeaderDeleteFailure = QStringLiteral("S0053-es hiba.");
    static inline const QString timeHeaderInsertFailure = QStringLiteral("S0054-es hiba.");

    // year and month: the window's payroll period; userId and userName for the stamps and the history.
    EmploymentSave(platform::Connection& db, std::function<int()> nextId, QString userId, QString userName,
                   int year, int month);

    // Runs the save; returns the messages of the guarded steps that failed (empty when none did).
    // Throws platform::DbError when an unguarded step fails (then nothing is written). For a person
    // being created (newPerson) no dates count as stored before, so an entry in the window's month
    // rebuilds that month's time data.
    QStringList save(int personId, const EmploymentInput& input, bool newPerson = false);

    // The leaver-sheet procedure of an exit year ("ZRK_kilap17", "ZRK_kilap15", "ZRK_kilap13"), empty for
    // the other years.
    static QString leaverSheetProcedure(int exitYear);
    // "N" when the exit day is the last day of its month (a whole month), "I" otherwise.
    static QString partialMonthFlag(const QDate& exit);

private:
    void writeHistory(int personId);
    void updatePerson(int personId, const EmploymentInput& input, const QDate& exit);
    void updateMonth(int personId, const EmploymentInput& input);
    void followTimeHeaders(int personId, const QDate& entry, const QDate& exit);
    void addExitMonthRow(int personId);
    void runLeaverSheet(int personId, const QDate& exit);
    QStringList rebuildMonth(int personId, const QDate& entry, const QDate& exit);

    platform::Connection& db_;
    std::function<int()> nextId_;
    QString userId_;
    QString userName_;
    int year_;
    int month_;
};
