#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace platform {
class Connection;
} // namespace platform

namespace posting {

// One row of the employer's contributions and taxes: its caption, the keys of its debit and credit
// accounts and of its third- and fourth-dimension flags. The accounts of rows 1-9 are written by
// update only, those of rows 10-18 are stored (inserted when missing).
struct ContributionRow {
    QString caption;
    QString debitKey;
    QString creditKey;
    QString thirdKey;
    QString fourthKey;
    bool accountsStored = false;
};
const QList<ContributionRow>& contributionRows();

// What the posting settings window shows and saves.
struct PostingSettingsValues {
    struct Accounts {
        QString debit;
        QString credit;
        bool third = false;
        bool fourth = false;
    };
    QString year; // the current payroll year, for the captions
    QString grouping;
    QString primaryClass6;
    QString fileLocation;
    QString allocationLocation;
    std::array<bool, 3> dimensionUsed{};                   // dimensions 2, 3, 4
    std::array<std::array<bool, 10>, 3> requiredClasses{}; // per dimension, classes 0-9
    QList<Accounts> rows;                                  // in the order of contributionRows()
};

// The posting settings of the instance: read with the company settings' reader, written by update only
// or stored as each key requires, in one transaction.
class PostingSettings {
public:
    PostingSettings(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    PostingSettingsValues load() const;
    // Saves every key; returns the update-only keys that have no row and so were not stored (none
    // normally: every instance is created with them).
    QStringList save(const PostingSettingsValues& values) const;

    // Ten letters 'I' or 'N' for the classes 0-9.
    static QString classText(const std::array<bool, 10>& classes);
    // Class k ticked when character k + 1 is 'I'; a shorter value leaves the missing classes clear.
    static std::array<bool, 10> classesOf(const QString& stored);

    // The caption of a contribution row (0-based) under the payroll year, which is compared as text; an
    // empty year counts as before 2012.
    static QString caption(int row, const QString& year);
    // Whether the row's caption is shown enabled under the year.
    static bool captionEnabled(int row, const QString& year);

    // The grouping field's rule: "O", "J", "T" (lower case raised); any other letter gives "O" and
    // `rejected`. The class-6 field's: "I", "N"; any other gives "N".
    static QChar groupingLetter(QChar typed, bool* rejected = nullptr);
    static QChar primaryClass6Letter(QChar typed, bool* rejected = nullptr);

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
};

} // namespace posting
