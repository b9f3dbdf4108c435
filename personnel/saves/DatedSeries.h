#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// What the "Idősoros" page's fields give its save.
struct SeriesEntry {
    int typeIndex = 0; // the type combo's position (DatedSeries::typeOf)
    QString code;      // the code field's text
    QDate from;        // the start field's date; invalid when empty or not a date
    int rowId = 0;     // the id of the row the fields show (the selected row); 0 none
};

// A person's dated series of payment place ('K'), organisational unit ('S') and occupation ('F'):
// `zrk_kszt3` rows that tile time without gaps, the latest of which gives `kifh`, `szerv` or `feor`
// of the person row. Every change is followed by a recompute of the whole series.
class DatedSeries {
public:
    enum class Check { Ok, CodeMissing, DateMissing, BeforeEntry, UnknownCode, DateTaken };

    static inline const QString requiredMessage = QStringLiteral("Kötelező kitölteni !");
    static inline const QString beforeEntryMessage =
        QStringLiteral("Nem lehet kisebb mint a belépés dátuma !");
    static inline const QString unknownCodeMessage = QStringLiteral("Hibás kód !");
    static inline const QString dateTakenMessage = QStringLiteral("Erre a dátumra már van rekord !");
    static inline const QString confirmDeleteMessage = QStringLiteral("Valóban töröljem ?");

    // nextId draws a new row id; user is the acting user's id text for the stamps.
    DatedSeries(platform::Connection& db, std::function<int()> nextId, QString user);

    // The series type of the type combo's position: 'K', 'S', 'F'; any other position counts as 'K'.
    static QString typeOf(int comboIndex);
    // `kodch2` of a row of the type: "FEOR", "Szervezeti egység", "Kifizető hely".
    static QString kindOf(const QString& type);
    static QString messageOf(Check check);

    // The checks of a row before it is stored, in order; the code and date checks against the
    // register and the other rows only when adding.
    Check validate(int personId, const QString& type, const QString& codeText, const QDate& from,
                   const QDate& entry, bool adding) const;

    // Inserts a row (rowId 0) or updates the row rowId. Returns the coded failure message followed by
    // the statement text when the statement fails, empty otherwise.
    QString store(int personId, const QString& type, int rowId, int code, const QDate& from);
    // Deletes a row of the series; the last remaining row is kept (false).
    bool remove(int personId, const QString& type, int rowId);
    // Gives each row the end the day before the next row's start, the latest the open end
    // 9999.12.31, and copies the latest code into the person row. One transaction.
    void recompute(int personId, const QString& type);

    int count(int personId, const QString& type) const;

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;
};
