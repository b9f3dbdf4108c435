#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TDataModule1;

// The company data of the declarations beyond the company master: contact person, contribution
// directorate, social-security number, activity code, the seat address in its parts and the mailing
// address. Every key but the activity code is only updated (a key without its row keeps no value);
// the activity code "PWTEAOR" is inserted when missing (type 'C', length 8).
class DeclarationData {
public:
    explicit DeclarationData(TDataModule1& dm) : dm_(dm) {}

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
    TDataModule1& dm_;
};
