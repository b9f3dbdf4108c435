#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

namespace returns::healthstats {

// A line of the monthly form that a benefit kind of the sick-pay rows is counted on: the time codes,
// the percentage (0: any) and the line's text.
struct FormLineKind {
    int line = 0;
    QList<int> timeCodes;
    int percent = 0;
    QString text;
};

// The benefit kinds of the monthly collection, each on its line of the form (the kinds of the benefit
// payment list that carry amounts).
const QList<FormLineKind>& FormLineKinds();
// The SQL expression of a sick-pay row's form line (`kod` and `szazalek` of `alias`), NULL for a row of
// no listed kind; and the text of a line (`sor` of `alias`).
QString FormLineExpression(const QString& alias);
QString FormLineTextExpression(const QString& alias);

// A row of page 4 (per person and line) or page 5 (per line; `personId` 0).
struct MonthlyRow {
    int year = 0;
    int month = 0;
    int line = 0;
    int personId = 0;
    int personnelNumber = 0;
    QString name;
    qint64 a = 0, b = 0, c = 0, d = 0, e = 0;
};

// The month's statistics: the rows per person and per line, their edits, and the statements of the
// benefit payment list and the aid cash book.
class MonthlyStatistics {
public:
    explicit MonthlyStatistics(platform::Connection& instance) : db_(instance) {}

    QList<MonthlyRow> personRows(int year, int month);
    QList<MonthlyRow> formRows(int year, int month);

    // The name of the person with the personnel number; none when there is no such person.
    std::optional<QString> personName(int personnelNumber);

    // Adds a person's line; refused (the message returned, nothing stored) for an unknown personnel
    // number, a line outside 1-99 or a line the person already has in the month.
    std::optional<QString> addPersonRow(int year, int month, int personnelNumber, int line,
                                        const MonthlyRow& values);
    void modifyPersonRow(const MonthlyRow& key, const MonthlyRow& values);
    void removePersonRow(const MonthlyRow& key);
    void modifyFormRow(const MonthlyRow& key, const MonthlyRow& values);

    // The column pairs of the benefit payment list: grid title (empty: not shown), amount and day columns
    // and the condition on a stretch's `kod` and `szazalek` (empty: always 0).
    struct PaymentKind {
        QString title;
        QString amount;
        QString days;
        QString condition;
    };
    static const QList<PaymentKind>& paymentKinds();
    // The benefit payment list of a month (:ev, :ho bound by the caller): per person, first and last day,
    // the amount and days of each kind and the total; by name and first day.
    static QString paymentListSql();
    // The aid cash book's items of a month with their payment date (text yyyy.mm.dd, NULL for an item of
    // a closing without a journal row) and the month key of that date.
    static QString cashBookItemsSql();
    // The cash book's columns: title, column, pay elements (none: always 0).
    struct CashColumn {
        QString title;
        QString column;
        QList<int> payElements;
    };
    static const QList<CashColumn>& cashColumns();
    // The three grids over the items: per later payment date, per person and later payment date, and
    // the total of the month.
    static QString cashBookByDateSql();
    static QString cashBookByPersonSql();
    static QString cashBookTotalSql();

private:
    platform::Connection& db_;
};

} // namespace returns::healthstats
