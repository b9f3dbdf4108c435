#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace platform {
class Connection;
}

// The saves of the person record's posting page, notes and benefit periods: plain SQL for one person,
// no widgets. Each takes the connection, the id counter and the user's id for the stamps. Database
// errors (DbError) reach the caller unless a method says otherwise.
class RecordEntries {
public:
    using NextId = std::function<int()>;

    RecordEntries(platform::Connection& instance, NextId nextId, QString userId);

    // --- posting page ---------------------------------------------------------------------------
    struct Posting {
        QString costCentre, d3, d4, varial, costCentre2, costCentre3; // blank stores Null
        QString taxNumber, companyName;                               // the 'TV' row
    };
    static inline const QString companyRowCaption = QStringLiteral("Társas v adószáma neve   ");
    // The person's dimensions and the 'TV' row (inserted the first time, updated after).
    void storePosting(int person, const Posting& posting);
    // The stored tax number and name of the 'TV' row; empty texts without one.
    std::pair<QString, QString> companyRow(int person);

    // --- notes and warnings ---------------------------------------------------------------------
    struct Note {
        int id = 0;
        QString created; // crd
        QDate date;
        QString text;
        QString active; // "I", "N" or empty (never modified)
    };
    static constexpr int noteWidth = 400;
    // The person's notes: never modified first, then the active ones, then the others, each newest first.
    QList<Note> notes(int person);
    // A new note (never modified: no active flag) with the creation day of the clock.
    int addNote(int person, const QDate& date, const QString& text);
    void modifyNote(int id, const QDate& date, const QString& text, bool active);
    void removeNote(int id);

    // --- benefit periods ------------------------------------------------------------------------
    // The three benefits by type: "21" CSED, "22" GYED, "23" GYES.
    static const QStringList benefitTypes;
    static QString benefitName(const QString& type);
    // One benefit's six edits: start year, month, day, end year, month, day (as typed).
    using PeriodEdits = std::array<QString, 6>;
    // The stored periods: per type the six texts, empty without a row.
    std::array<PeriodEdits, 3> benefitPeriods(int person);
    // "Rendben": per type in order a complete period (every part above 0, both years above 2015)
    // updates one stored row or inserts one; a start year of 2015 or less deletes every row of the
    // type; anything else leaves it. Returns the error codes of the statements that failed
    // ("A217", "A217_2", ...) with their messages; the other types are still processed. A non-numeric
    // edit stops the run with a message (earlier types stay stored).
    struct Failure {
        QString code;
        QString message;
    };
    QList<Failure> storeBenefitPeriods(int person, const std::array<PeriodEdits, 3>& edits);

private:
    platform::Connection& db_;
    NextId nextId_;
    QString userId_;
};
