#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// The contribution sums of a person's year, as the certificate sub-page "Igazolás" shows them and the
// employer's certificates of contributions print them: over the person's month rows (zrk_havi) of the
// year that have a person-month row (zrk_kszt2) too, the health, pension, fund and labour-market
// columns of the months 1 to 6, the social-security base and contribution of the months 7 to 12, and
// `euh` of every month; `k_gyerek` and `testi` from the person-month rows of the same months.
struct ContributionSums {
    QMap<QString, qint64> values; // every column of columns(), 0 when nothing is summed

    qint64 value(const QString& column) const { return values.value(column); }

    static const QStringList& columns();
    static ContributionSums read(platform::Connection& db, int personId, int year);
};
