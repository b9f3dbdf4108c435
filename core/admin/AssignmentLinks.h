#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Connection;
}

// The links between two registers of the common database: rights and groups (zrk_ejog_csoport), or
// groups and users in an instance (zrk_csoport_user). Lists are ordered by name; every id is bound.
class AssignmentLinks {
public:
    enum class Kind { Rights, Groups, Users };
    enum class Pair { RightGroup, GroupUser };
    struct Item {
        int id = 0;
        QStringList texts; // name, then the second column (description or login name)
    };
    struct Instance {
        int id = 0;
        QString pld;
        QString fiznev;
    };

    AssignmentLinks(platform::Connection& db, Pair pair);

    Pair pair() const { return pair_; }
    // The two kinds of the pair, the first as the window lists it first.
    Kind firstKind() const;
    Kind secondKind() const;
    Kind otherKind(Kind kind) const { return kind == firstKind() ? secondKind() : firstKind(); }
    // Group-user links belong to an instance.
    bool perInstance() const { return pair_ == Pair::GroupUser; }

    // Every instance ordered by name.
    QList<Instance> instances() const;
    // Every row of a kind ordered by name.
    QList<Item> all(Kind kind) const;
    // The rows of the other kind linked to (assigned true) or not linked to the row of `kind`; instance
    // only for the group-user pair.
    QList<Item> linked(Kind kind, int id, std::optional<int> instance, bool assigned) const;

    void link(Kind kind, int id, int otherId, std::optional<int> instance);
    // Links every one of the others, in one transaction: all of them or none.
    void link(Kind kind, int id, const QList<int>& others, std::optional<int> instance);
    void unlink(Kind kind, int id, int otherId, std::optional<int> instance);

private:
    platform::Connection& db_;
    Pair pair_;

    QString linkTable() const;
    static QString table(Kind kind);
    static QString secondColumn(Kind kind);
    static QString linkColumn(Kind kind);
};
