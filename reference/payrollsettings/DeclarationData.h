#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

// The company data of the declarations beyond the company master: contact person, contribution
// directorate, social-security number, activity code, the seat address in its parts and the mailing
// address. Every key but the activity code is only updated (a key without its row keeps no value);
// the activity code "PWTEAOR" is inserted when missing (type 'C', length 8).
class DeclarationData {
public:
    // nextId: the instance's id sequence, for the rows of keys that are inserted.
    DeclarationData(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // The update-only keys in the order of the save.
    static const QStringList& updatedKeys();
    static inline const QString activityKey = QStringLiteral("PWTEAOR");

    // The company name, and the address line: postcode, city and street joined by single blanks.
    QString companyName() const;
    QString companyAddress() const;
    QString seatPostcode() const;
    QString seatCity() const;

    QHash<QString, QString> load() const;
    void save(const QHash<QString, QString>& values) const;

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
};
