#pragma once

#include <QString>

namespace platform {
class Connection;
} // namespace platform

namespace database {

// One of a person's names as zrk_kszt holds it: the full text and, where filled, its split columns.
struct PersonName {
    QString full;
    QString family;
    QString given1;
    QString given2;

    // 'V' family name, 'K' given names, 'K1' first, 'K2' second given name (case and blanks ignored).
    // The split columns are used when filled, otherwise the full name is split at its last word.
    // At most 40 characters; empty for any other part.
    QString part(const QString& which) const;
};

// A person's own, birth and mother's names; all empty for a person who is not on record.
struct PersonNames {
    PersonName own;
    PersonName birth;
    PersonName mother;

    // 'L' the birth name, 'A' the mother's, anything else the person's own.
    const PersonName& of(const QString& which) const;

    static PersonNames read(platform::Connection& instance, int personId);
};

// The name parts of persons asked one after another: each person's names are read once, in one query
// and no transaction of its own, and kept until a part of another person is asked.
class PersonNamePartReader {
public:
    explicit PersonNamePartReader(platform::Connection& instance) : instance_(instance) {}

    QString part(int personId, const QString& which, const QString& part);

private:
    platform::Connection& instance_;
    int personId_ = 0;
    bool read_ = false;
    PersonNames names_;
};

} // namespace database
