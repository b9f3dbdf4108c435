#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// Each student's wage per client firm (`zrk_dyx_kszt`, one row per student and firm).
namespace student {

struct WageRow {
    int id = 0;
    int firmId = 0;
    QString firmName;
    qint64 wage = 0;
    QString kind; // 'O' hourly, 'N' daily, 'H' monthly
};

class WageMaster {
public:
    static inline const QString RequiredMessage = QStringLiteral("Kötelező kitölteni !");
    static inline const QString SameFirmMessage = QStringLiteral("Már van ilyen nevű cég rögzítve !");
    // The wage kinds in the order of the choice: "Órabér", "Napibér", "Havibér".
    static const QStringList& kindNames();
    // 'O' for the first choice, 'N' for the second, 'H' for any other (no choice included).
    static QString kindLetter(int choice);
    // The choice of a stored kind; -1 for a kind that is none of the three.
    static int kindChoice(const QString& letter);

    WageMaster(platform::Connection& instance, std::function<int()> nextId);

    QList<WageRow> rows(int personId) const;
    // The firm of that name (the firm picker's answer), nothing when there is none.
    std::optional<int> firmIdByName(const QString& name) const;
    bool hasWage(int personId, int firmId) const;

    // The entry's first fault (firm or wage blank; for a new row, a wage at that firm already), or
    // nothing; with the field's column ("ceg" or "besbero").
    std::optional<std::pair<QString, QString>> check(int personId, const QString& firmName, int firmId,
                                                     const QString& wageText, bool inserting) const;
    int insert(int personId, int firmId, qint64 wage, int kindChoice) const;
    void change(int wageId, qint64 wage, int kindChoice) const;
    void remove(int wageId) const;

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

} // namespace student
