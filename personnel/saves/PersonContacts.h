#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// One qualification of a person: a 'VK' row of `zrk_kszt3` (`kodch2` the qualification, `kodhc2` the
// issuing institution, `kodch` the document number). id 0: no row yet.
struct Qualification {
    int id = 0;
    QString qualification;
    QString institution;
    QString document;

    bool operator==(const Qualification&) const = default;
};

// A person's telephone number, e-mail address and qualifications: typed rows of `zrk_kszt3` ('CT',
// 'CE', 'VK') rather than columns of the person row.
class PersonContacts {
public:
    static inline const QString phoneType = QStringLiteral("CT");
    static inline const QString emailType = QStringLiteral("CE");
    static inline const QString phoneLabel = QStringLiteral("Telefonszám");
    static inline const QString emailLabel = QStringLiteral("Email cím");
    static inline const QString requiredMessage = QStringLiteral("Kötelező kitölteni !");
    static constexpr int contactWidth = 30;
    static constexpr int qualificationWidth = 80;
    static constexpr int documentWidth = 24;
    // The address page keeps the first three qualifications.
    static constexpr int slotCount = 3;

    // nextId draws a new row id; user is the acting user's id text for the stamps.
    PersonContacts(platform::Connection& db, std::function<int()> nextId, QString user);

    // `kodch` of the person's first row of the type in id order; a null `kodch` reads as one blank;
    // empty when the person has none.
    QString readTypedText(int personId, const QString& type) const;
    // Inserts a row of the type when the person has none with a `kodch` (an empty value then stores
    // nothing); otherwise writes the value and label into every row of the type.
    void storeTypedText(int personId, const QString& value, const QString& label, const QString& type);

    // The person's qualifications in id order (the address page shows the first three).
    QList<Qualification> qualifications(int personId) const;
    // The address page's slots: a slot with a row id updates that row (empty texts too); a slot
    // without one inserts a row when its document number is filled. Rows are never deleted here.
    void saveSlots(int personId, const QList<Qualification>& slots);
    // An entry of the "Szakképzettség" page: inserts a row for id 0, else updates the row.
    void storeQualification(int personId, const Qualification& entry);
    void removeQualification(int personId, int rowId);

    // The first empty field of a page entry in the page's order (0 qualification, 1 institution,
    // 2 document number); -1 when all three are filled.
    static int firstMissing(const Qualification& entry);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;

    void insertQualification(int personId, const Qualification& entry);
    void updateQualification(int personId, const Qualification& entry);
};
