#pragma once

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// What the NYENYI window reads and writes for a data year, without widgets. Every value and the year
// are bound; the rows of `zrk_nyedat` save by their id.
class NyenyiData {
public:
    struct Person {
        int id = 0;
        int number = 0;
        QString name;
        QString prefix;
        QString quality; // alkmin1 of the person record
        QString feor;
        QVariant lastYear; // anyeba
    };
    // The master data shown on the first page.
    struct Master {
        QString insurance, birthPlace, mother, birthName, citizenship;
        QDate born;
        QVariant lastYear;
    };
    // One row of a record kind: its id and its columns by name.
    struct Row {
        int id = 0;
        QVariantMap values;
    };

    // The columns each kind's page shows and saves.
    static const QStringList& baseColumns();       // 'S'
    static const QStringList& paymentColumns();    // 'J' (the six start-card columns last, shown only)
    static const QStringList& uncoveredColumns();  // 'K'
    static const QStringList& membershipColumns(); // 'T'
    // The list of the kind ('S', 'J', 'K', 'T').
    static const QStringList& columnsOf(QChar kind);

    NyenyiData(platform::Connection& instance, int year) : instance_(instance), year_(year) {}

    // Everyone who entered by the end of the year, by personnel number.
    QList<Person> persons() const;
    Master master(int person) const;
    // The person's rows of the kind in the year, in the page's order ('J' by enap, 'S' by enap then mtol,
    // 'T' by pbelep, 'K' by kiestol). Rows of the person's year without an id get one first.
    QList<Row> rows(int person, QChar kind) const;

    // ZRK_nyenyi_gyujt for the year.
    void collect() const;
    // The person's last year of the data supply (anyeba; null clears it).
    void saveLastYear(int person, const QVariant& year) const;
    // The row's columns (of its kind's list) as given; the row must be the person's of the year.
    void saveRow(int person, QChar kind, int rowId, const QVariantMap& values) const;

    // The error line of the first page: a blank and the message per fault, empty when none.
    static QString checkLine(const QString& quality, const QString& feor);
    // "Adatszolgáltatásból kimarad!" is shown: "Év" empty or before 2009.
    static bool leftOut(const QVariant& lastYear);
    // The person list's colours: light red for quality 21 or no FEOR, light yellow (over it) for a last
    // year before 2010 (empty counts as 0).
    static bool markedRed(const Person& p);
    static bool markedYellow(const Person& p);

private:
    platform::Connection& instance_;
    int year_;

    void giveRowsIds(int person) const;
};

} // namespace efiling
