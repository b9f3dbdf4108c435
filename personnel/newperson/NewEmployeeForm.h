#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Connection;
}

// What the new-employee dialog collects.
struct NewEmployeeEntry {
    int category = 0; // 0: nothing chosen; 1..6 the kinds of new employee
    QString number;   // personnel number, digits
    QString prefix;
    QString name;
    QString taxId;
    QString taj;
    QString feor;
    QString familyName;
    QString givenName1;
    QString givenName2;
};

// The personal data of a stored person that the dialog can copy into the record window.
struct PersonalData {
    QString name;
    QString taj;
    QString motherName;
    QString birthName;
    QString birthPlace;
    QString birthPostcode;
    QDate birth;
    int sex = 0; // `neme`; the sex combo takes item sex - 1
    QString citizenship;
    QString nameParts[3];       // nev_vez, nev_ker1, nev_ker2
    QString motherNameParts[3]; // anev_vez, anev_ker1, anev_ker2
    QString birthNameParts[3];  // lnev_vez, lnev_ker1, lnev_ker2
};

// The rules of the new-employee dialog "Új dolgozó felvitele" (no widgets): the checks of "Rendben" in
// their order and the look-ups of a stored person by personnel number and by tax id. Nothing is stored.
class NewEmployeeForm {
public:
    enum class Field { None, Category, Number, Name };
    struct Message {
        QString text;
        bool failure = false; // a failure keeps the dialog open
        Field focus = Field::None;
    };

    static const QStringList categories;
    static inline const QString chooseMessage = QStringLiteral("Kérem válasszon !");
    static inline const QString requiredMessage = QStringLiteral("Kötelező kitölteni !");
    static inline const QString shortNameMessage =
        QStringLiteral("A névnek legalább 4 karakteresnek kell lennie !");
    static inline const QString taxIdAdvice = QStringLiteral("Az adóazonosító jelet érdemes itt kitölteni !");
    static inline const QString tajAdvice = QStringLiteral("Az TAJ számot érdemes itt kitölteni !");
    static inline const QString numberTakenMessage = QStringLiteral("Már van ilyen kód rögzítve !");
    static inline const QString taxIdTakenPrefix = QStringLiteral("Már van ilyen adóazonosító!  ");
    static inline const QString copyQuestion = QStringLiteral("Átvegyem a személyes adatait?");

    explicit NewEmployeeForm(platform::Connection& db) : db_(db) {}

    // The name as the family name and the two given names make it, separated by one blank each.
    static QString joinedName(const QString& family, const QString& given1, const QString& given2);

    // The checks of "Rendben" in order: the first failure ends them; the two advices do not.
    QList<Message> check(const NewEmployeeEntry& entry) const;
    // Whether a stored person has the personnel number (compared as a number).
    bool numberTaken(const QString& number) const;
    // "number name" of the first stored person with the tax id; empty when none has it. An empty tax id
    // names nobody, even when stored persons have none.
    QString taxIdOwner(const QString& taxId) const;
    // The personal data of the first stored person with the tax id.
    std::optional<PersonalData> personalData(const QString& taxId) const;

private:
    platform::Connection& db_;
};
