#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// The instance's code tables: the catalogue of code types (zrk_kodtar), the codes of each type
// (zrk_kod) and the pension-fund register (zrk_ptar). A code row is addressed by its type and code
// (numeric `kod` or character `kodch`), never by its id: seeded rows share one id. A bank ('BA')
// keeps its account in a 'BB' row of the same code and id; a working-time frame kind ('IK') keeps
// its number of months in `kodch`.
class CodeTables {
public:
    struct CodeType {
        QString type;
        QString name;
    };
    struct Code {
        int code = 0;
        QString codeText; // the character code
        QString name;
    };
    struct Fund {
        QString penztar;
        QString nev;
        QString bszam;
        QString szla;
        QString ankod;
    };
    // Which page of the maintenance window keeps a type.
    enum class Page { Numeric, Funds, Character, Unchanged };
    enum class AddOutcome { Stored, Duplicate, NotStored };

    static inline const QString duplicateMessage = QStringLiteral("A kód már létezik!!");

    // nextId draws a new row id (the data module's id sequence).
    CodeTables(platform::Connection& db, std::function<int()> nextId);

    // The catalogued types ordered by id: the visible ones, or all of them.
    QList<CodeType> types(bool all) const;
    // The page of a type, and the caption of the numeric page's third field (empty: hidden).
    static Page pageOf(const QString& type);
    static QString thirdFieldLabel(const QString& type);

    QList<Code> numericCodes(const QString& type) const;   // ordered by code
    QList<Code> characterCodes(const QString& type) const; // ordered by name
    QList<Fund> funds() const;                             // ordered by fund code

    // The name of an existing code, or nothing.
    std::optional<QString> numericName(const QString& type, int code) const;
    std::optional<QString> characterName(const QString& type, const QString& code) const;
    // The third field of a numeric code: a bank's account, a frame kind's months; empty otherwise.
    QString thirdField(const QString& type, int code) const;

    // "Rendben" may be pressed once a code is typed and the name is longer than 3 characters.
    static bool mayAccept(const QString& code, const QString& name);

    // A numeric code: the code text must be a positive whole number, else nothing is stored.
    AddOutcome addNumeric(const QString& type, const QString& codeText, const QString& name,
                          const QString& third);
    void modifyNumeric(const QString& type, int code, const QString& name, const QString& third);
    void deleteNumeric(const QString& type, int code);

    AddOutcome addCharacter(const QString& type, const QString& code, const QString& name);
    void modifyCharacter(const QString& type, const QString& code, const QString& name);

    // A fund needs a positive whole fund code; no check of duplicates or memberships.
    bool addFund(const Fund& fund);
    void modifyFund(const Fund& fund);
    void deleteFund(const QString& penztar);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;

    int idOf(const QString& type, int code) const;
};
