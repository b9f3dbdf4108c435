#pragma once

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// How the page "  Listák nyomtatása  " of the leaving-employee window hands its documents to the
// printers. Before every leaver document of a person the person's average-earnings row is rewritten
// (ZRK_bf_atlkero, in words and figures) and the list date stored with the person. The leaver printer
// gets a parameter row (ZRK_ures) naming the persons' selection (PrintSelection), the letter, the
// direct-print flag and the list of the lines a producer procedure prepared; the list printer gets
// the producer's list itself.
class LeaverPrintRoutes {
public:
    LeaverPrintRoutes(platform::Connection& instance, std::function<int()> nextId, QString user);

    // The average-earnings row: `nev` "Átlagkereset" and the person, `ch0` the amount in words with
    // " Ft.-", `ch1` in figures; it replaces the person's earlier one. The amount.
    qint64 storeAverageEarnings(int person, const QDate& listDate);

    // One document for the whole selection: the parameter row's id.
    int selectionRun(QChar letter, const QList<int>& persons, bool direct, const QDate& listDate);

    // One document per person: for each, its producer's lines (none without a producer) and a
    // parameter row naming the whole selection; the parameter rows' ids in order.
    QList<int> perPersonRuns(QChar letter, const QString& producer, const QList<int>& persons, bool direct,
                             const QDate& listDate);

    // The producer's lines for one person under a new list id, for the person's exit year; the id.
    int producerRun(const QString& producer, int person, const QDate& listDate);

    // The letter of "Igazolás": 'B' for a list date in 2011, else 'b'.
    static QChar contributionLetter(const QDate& listDate);

    static inline const QString averageEarningsMark = QStringLiteral("Átlagkereset");

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;

    int exitYear(int person);
    int handOver(const QString& selection, QChar letter, bool direct, int innerList, int year);
};
