#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// The client firms at which the students work (`zrk_ceg`): their list, the checks of an entry, the
// writes, the refusal to delete a firm that other rows still name, and the automatic firm number.
namespace student {

struct Firm {
    int id = 0;
    qint64 number = 0; // `adoszam`: the number by which the outside records name the firm
    QString name;      // `megnevezes`
    QString seat;      // `szekhely`
    QString site;      // `telephely`
    QString registry;  // `nytszam`
    QString contact;   // `ugyintezo`
    QString phone;     // `telefon_ugyintezo`
    qint64 valueLimit = 0;
};

// What the entry's check found: the field (by its column) and the message.
struct FirmProblem {
    QString column;
    QString message;
};

class FirmRegister {
public:
    static inline const QString RequiredMessage = QStringLiteral("Kötelező kitölteni !");
    static inline const QString SameNameMessage = QStringLiteral("Már van ilyen nevű cég rögzítve !");

    FirmRegister(platform::Connection& instance, std::function<int()> nextId);

    // The firms ordered by name.
    QList<Firm> list() const;

    // The entry's first fault: name, seat or firm number blank, or another firm of the same name
    // (letter case ignored; the firm being changed, `changingId`, is not counted).
    std::optional<FirmProblem> check(const QString& name, const QString& seat, const QString& numberText,
                                     int changingId) const;

    // A new firm; its id.
    int insert(const Firm& firm) const;
    void update(const Firm& firm) const;
    // What keeps the firm from being deleted (students' wages, performance rows or earlier employments
    // of the sick-pay base still name it), empty when nothing does.
    QString deleteRefusal(int id) const;
    // Deletes the firm; throws DbError with the refusal when rows still name it.
    void remove(int id) const;

    // The first free firm number from the start (setting PWCEGAUTOTTOL, blank counting as 1): the start
    // when no firm has it, else the first gap above it or one more than the highest number. Throws
    // std::invalid_argument in Hungarian for a start that is no whole number.
    qint64 nextFirmNumber(const QString& startSetting) const;

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

} // namespace student
