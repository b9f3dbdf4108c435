#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace platform {
class Connection;
} // namespace platform

namespace posting {

// How the posting run groups the period's items, and in which order the itemised list comes.
enum class Grouping { Itemised, Merged, ByElement };
enum class Order { Original, Account, Element, Name };

// One row of the posting run: an item, or the sum of a group of items.
struct PostingRow {
    QDate date;                      // telj
    QString document;                // bizonylat
    QString text;                    // szoveg (itemised), the total's caption
    QString element;                 // characters 27-30 of the text (by pay element)
    std::array<QString, 8> accounts; // szla, eszla, szla2, eszla2, szla3, eszla3, szla4, eszla4
    QString amount;                  // tartozik as a plain number text ("-512", "1234.5")
    int person = 0;                  // szem_id (itemised), else 0
    bool total = false;

    const QString& debit() const { return accounts[0]; }
    const QString& credit() const { return accounts[1]; }
};

// The item queries of the posting run over the period's items (zrk_pftet) or allocated items
// (zrk_pftet_felo): only items whose amount is not 0, the period bound; in the list phase one more row
// with the period's total, sorted last.
class PostingRows {
public:
    struct Period {
        QDate date;
        QString created; // the creation day of the items, yyyy.mm.dd
    };

    PostingRows(platform::Connection& instance, bool allocated) : instance_(instance), allocated_(allocated)
    {
    }

    // The periods that have items, newest first.
    QList<Period> periods() const;
    // The statement of the grouping; `withTotal` appends the total row.
    QString sql(Grouping grouping, Order order, bool withTotal) const;
    QList<PostingRow> rows(const QDate& period, Grouping grouping, Order order, bool withTotal) const;

private:
    platform::Connection& instance_;
    bool allocated_;
    QString table() const;
};

} // namespace posting
