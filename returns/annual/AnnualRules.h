#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// One line of the annual certificate's catalogue (zrk_ado_gyf) as the rules window shows it.
struct CatalogueLine {
    int id = 0;
    int line = 0;        // sor
    QString label;       // megjelen_sor, the line's number on the form
    QString text;        // szoveg
    QString takes[4];    // m1_kell .. m4_kell: 'I' when the column takes a value
    QString takesMonths; // ho_kell
    QString rule;        // gyujtes, read by the database's collection procedures only
};

// The catalogue of the annual certificate lines by year and form type, and the collection rules that
// the clerk keeps in it. The rule text is stored and copied as it is written; the program never reads
// its meaning.
class AnnualRules {
public:
    explicit AnnualRules(platform::Connection& instance) : instance_(instance) {}

    // Every form type of the catalogue, in descending order.
    QStringList types() const;
    // The lines of the year and type by their display order.
    QList<CatalogueLine> lines(int year, const QString& type) const;
    // Stores the line's rule, trimmed; a text wider than the column is refused in Hungarian.
    void storeRule(int lineId, const QString& rule) const;

    // The rules of 2022 copied onto the lines of 2023 with the same number (9918, 9920, 9921 and 9922
    // become 18, 20, 21 and 22), of every type; a 2022 rule of one character or none is not copied.
    // The 2022 rows are read by line and type, so where two types share a number the later type's
    // text stays. One transaction: all lines or none. Returns the number of row updates made.
    int takeOver2022() const;
    static int targetLine(int line2022);

private:
    platform::Connection& instance_;
};

} // namespace returns
