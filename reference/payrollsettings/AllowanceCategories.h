#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

// The overtime and shift-allowance categories: percentage and name of overtime I..IX, of the
// working-time frame's overtime and of shift allowance I..X (X is the allowance for absence pay), as
// settings of zrk_puy. The percentages of overtime and shift I..III are only updated (their rows must
// exist); every other key is inserted when missing.
class AllowanceCategories {
public:
    // nextId: the instance's id sequence, for the rows of keys that are inserted.
    AllowanceCategories(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // "PWTULO<n>" for overtime n = 1..9, "PWTULO_IK" for the frame category (n = 0).
    static QString overtimeKey(int n);
    static QString overtimeNameKey(int n);
    // "PWMUPO<n>" for n = 1..10.
    static QString shiftKey(int n);
    static QString shiftNameKey(int n);
    // All 40 keys.
    static QStringList allKeys();

    QHash<QString, QString> load() const;
    void save(const QHash<QString, QString>& values) const;

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
};
