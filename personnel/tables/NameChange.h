#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// The name change of a person: the name row's parts and, for a real change of name, the name history
// row (type "EN" of zrk_kszt3) from its starting date. No widgets.
class NameChange {
public:
    struct Names {
        QString number; // `szemely`, read only
        QString prefix; // `enev`
        QString name;   // `nev`
        QString family, given1, given2;
    };

    NameChange(platform::Connection& instance, std::function<int()> nextId, QString userId);

    // The person's number, prefix, name and its parts, trimmed.
    Names load(int person);
    // Family name + " " + first given name + " " + second given name.
    static QString composedName(const QString& family, const QString& given1, const QString& given2);
    // The accept panel shows once the name has this many characters (blanks included).
    static bool nameLongEnough(const QString& name) { return name.size() >= 4; }

    // Updates the person row (blank parts store Null) and, when changeOfName, inserts the history
    // row: kodch = the name followed by the prefix, from `from` to 9999.12.31. Both or neither
    // (one transaction); a database error (DbError) reaches the caller.
    void save(int person, const Names& names, bool changeOfName, const QDate& from);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString userId_;
};
