#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// A refused save of a register: the message to show and the object name of the field that gets the
// focus (empty: the focus stays).
struct RegisterFailure {
    QString message;
    QString field;
};

// The rights register (zrk_ejog) or the groups register (zrk_csoport) of the common database: rows of a
// name and a description under a common id.
class NameRegister {
public:
    enum class Kind { Rights, Groups };
    struct Row {
        int id = 0;
        QString nev;
        QString leiras;
    };

    static inline const QString requiredMessage = QStringLiteral("Kötelező kitölteni !");

    // nextId draws a new id from the common id counter.
    NameRegister(platform::Connection& db, Kind kind, std::function<int()> nextId);

    Kind kind() const { return kind_; }
    QString table() const;

    // Every row ordered by name.
    QList<Row> rows() const;

    // The checks of "Rendben" in their order; id is the row being changed (none for a new row).
    std::optional<RegisterFailure> validate(std::optional<int> id, const QString& nev,
                                            const QString& leiras) const;

    // Writes the texts as typed; returns the new row's id.
    int insert(const QString& nev, const QString& leiras);
    void update(int id, const QString& nev, const QString& leiras);

private:
    platform::Connection& db_;
    Kind kind_;
    std::function<int()> nextId_;
};

// The users of the common database (zrk_user). Passwords are written only as salted hashes and never
// read back.
class UserRegister {
public:
    struct Row {
        int id = 0;
        QString nev;
        QString uNev;
        bool tilt = false;
        bool rg = false;
    };
    // What the edit fields hold.
    struct Edit {
        QString nev;
        QString uNev;
        QString pwd;
        QString pwd2;
        bool tilt = false;
        bool rg = false;
    };

    // The display name and the login name of the maker's login, which has no row.
    static inline const QString makerDisplayName = QStringLiteral("Rendszergazda");
    static inline const QString makerLogin = QStringLiteral("ZRK");

    UserRegister(platform::Connection& db, std::function<int()> nextId);

    // Every user ordered by display name.
    QList<Row> rows() const;

    // The checks of "Rendben" in their order; id is the user being changed (none for a new user).
    std::optional<RegisterFailure> validate(std::optional<int> id, const Edit& edit) const;

    // A new user with the hash of the typed password; returns its id.
    int insert(const Edit& edit);
    // Changes the user; the stored password is replaced only when a new one was typed.
    void update(int id, const Edit& edit);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;

    bool taken(const QString& column, const QString& value, std::optional<int> id) const;
};
