#pragma once

#include <QString>

#include <optional>

namespace platform {
class Connection;
class Query;
} // namespace platform

// The older list of pay items by person: the persons with a personnel number above 0, and, for a range
// of personnel numbers, each person's pay items in calculation order.
class PayItemsByPerson {
public:
    explicit PayItemsByPerson(platform::Connection& db) : db_(db) {}

    // The name of the one person whose personnel number the text gives; nothing when the text is no
    // number or names no person or more than one.
    std::optional<QString> personName(const QString& number) const;

    // Every person with a personnel number above 0, by number, with empty item columns:
    // szemely, nev, jogcim, osszeg.
    platform::Query persons() const;
    // The pay items of the persons numbered from..to (above 0), by number and calculation order.
    platform::Query items(int from, int to) const;

    // The statements behind persons() and items(), as the list's "Button1" shows them.
    static QString personsStatement();
    static QString itemsStatement();

private:
    platform::Connection& db_;
};
