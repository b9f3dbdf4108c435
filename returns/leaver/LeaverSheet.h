#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace platform {
class Connection;
}

// One row of a person's leaver data sheet: the template row of the exit year (zrk_belap0) with the
// person's stored 'K' row (zrk_belap), when there is one.
struct LeaverSheetRow {
    QString code;                   // `sor`, for example "01."
    QString text;                   // `szoveg`
    int order = 0;                  // `sorrend`
    std::array<QString, 6> amounts; // `osszeg_a` .. `osszeg_f` as stored; empty without a stored row
    QString month;                  // `ho`
    std::array<QString, 7> columns; // `lehet_a` .. `lehet_f`, `lehet_ho` as the template holds them
    bool stored = false;
};

// How the editors A, B, C, D and "Hónap" show a row: enabled (aqua) or not (silver) and the status
// label beside each.
struct SheetEditor {
    bool enabled = true;
    QString status;
};
struct SheetRowView {
    std::array<SheetEditor, 5> editors; // A, B, C, D, "Hónap"
};

// The leaver data sheet ("Kilépő adatlap") of a person's exit year: its rows, the show rules of a
// row, the save of one row and the collection by the year's procedure.
class LeaverSheet {
public:
    static inline const QString closedStatus = QStringLiteral("Nem választható");
    static inline const QString openStatus = QStringLiteral("*");

    LeaverSheet(platform::Connection& instance, QString userId);

    // Every template row of the year (the shared template completed first) in `sorrend` order, each
    // with the person's 'K' row of the same code.
    QList<LeaverSheetRow> rows(int personId, int year);

    // Stores the six amounts and the month of one row: inserted at the first save of the code, updated
    // afterwards; every value is written, those of disabled editors included; an empty amount stores 0.
    // An amount that is no whole number, or a month outside 0 to 12, is refused in Hungarian naming
    // its field (DbError) before anything is written. One transaction.
    void store(int personId, int year, const QString& code, const std::array<QString, 6>& amounts,
               const QString& month);

    // "Gyűjtés": runs the procedure of the exit year with the person, the year, the exit month and the
    // fractional-month flag of the entry date; an open exit (9999.12.31) or a year without a procedure
    // runs nothing. True when a procedure ran.
    bool collect(int personId, const QDate& entry, const QDate& exit);

    // The rules of the editors for a row: a column whose template permission is exactly 'N' is
    // disabled with "Nem választható", any other enabled with "*"; the rows "01." and "28." label
    // their columns whatever the permission.
    static SheetRowView view(const LeaverSheetRow& row);
    // 'N' when the first working day after the entry date falls in another month, else 'I'.
    static QString partialMonthFlag(const QDate& entry);
    // "ZRK_kilap17" .. "ZRK_kilap24" for the exit years 2017 to 2024; empty for any other year.
    static QString procedureFor(int exitYear);
    // The year under which a sheet is kept: the exit date's year.
    static int sheetYear(const QDate& exit) { return exit.isValid() ? exit.year() : 0; }

private:
    platform::Connection& db_;
    QString user_;
};
