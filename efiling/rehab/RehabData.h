#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// The rehabilitation statistic's rows of a year (zrk_stat_rehab) as the window lists and corrects them.
class RehabData {
public:
    // The values of a row: h01 .. h13, then h_eves.
    static constexpr int valueCount = 14;

    struct Row {
        QString type;
        QVariant number; // szemely; null for a row that is no person's
        QString name;
        std::array<QVariant, valueCount> values;
    };

    explicit RehabData(platform::Connection& instance) : instance_(instance) {}

    bool hasRows(int year) const;
    // ZRK_lista_statisztika_rehab: replaces the year's rows, computed up to the quarter's end.
    void collect(int year, int quarter) const;
    // The year's rows ordered by type and name.
    QList<Row> rows(int year) const;
    // Writes one value of a row (an empty text clears it). A text that is no number changes nothing and
    // gives the message that names the column; otherwise the text is empty.
    QString saveValue(int year, const Row& row, int value, const QString& text) const;

    // "h01" .. "h13", "h_eves".
    static QString columnName(int value);

private:
    platform::Connection& instance_;
};

} // namespace efiling
