#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace platform {
class Connection;
}

// One preset pay element of a person (zrk_kjt) with its element's name and handling order.
struct PresetElement {
    int id = 0;
    int code = 0;                   // `jogcim`
    QString name;                   // `nev` of zrk_jt, trimmed
    int handling = 0;               // `kezeles` of zrk_jt
    QString amount;                 // `osszeg`
    QString percent;                // `szaz`
    QString limit;                  // `keret`
    QString arrears;                // `hatralek`
    std::array<QString, 12> months; // "X" or one blank, January first
};

// The "Előkészítés" page's rows: list, add, modify and delete of a person's preset pay elements, the
// month flags' rules and the count that the hand-over shows.
class PresetElements {
public:
    PresetElements(platform::Connection& instance, std::function<int()> nextId);

    // Ordered by the element's handling order (then code and id).
    QList<PresetElement> list(int personId);
    // Returns the new row's id.
    int add(int personId, const PresetElement& e);
    // Amount, percentage, limit, arrears and the twelve flags of the row with the element's id.
    void modify(const PresetElement& e);
    void remove(int rowId);
    // The trimmed name of a pay element; empty when no element has the code.
    QString elementName(int code);
    bool hasAny(int personId);
    // How many of the person's preset elements carry "X" for the month.
    int countFlagged(int personId, int month);

    // A stored flag as the month field shows it: "X" for "X", one blank for anything else (an empty or
    // null stored flag included).
    static QString loadedFlag(const QString& stored);
    // The month field's rule on a change: one blank stays, anything else becomes "X".
    static QString typedFlag(const QString& text);
    // The hand-over button's caption after a hand-over: the count followed by " jogcím".
    static QString handOverCaption(int count);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};
