#pragma once

#include "closing/transfer/TransferRun.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
class Query;
} // namespace platform

namespace transfer {

// The tax payments of a closed month ("Adónemek utalása"): the banks and closed periods to choose
// from, the history of the month amounts per tax kind, the rows of a collection in zrk_wotpugiro, the
// collection itself (ZRK_Adonemutalas before 2012, ZRK_Adonemut_2012 from 2012) and the lines of its
// files. Every value is bound.
class TaxPaymentList {
public:
    struct Bank {
        int code = 0;
        QString name;
        QString text; // "code name"
    };
    struct Period {
        QString yearText;  // "2024"
        QString monthText; // right-aligned in two characters: " 3"
        QString text;      // "2024  3 március"
        int year() const { return yearText.toInt(); }
        int month() const { return monthText.trimmed().toInt(); }
    };

    explicit TaxPaymentList(platform::Connection& db) : db_(db) {}

    // The banks (codes of type 'BA'), by code.
    QList<Bank> banks() const;
    // The closed months of the general calendar up to the current period, by year and month.
    QList<Period> periods(int currentYear, int currentMonth) const;
    // ev, honap, osszesen (sum of kerek), pontos (sum of havi) of zrk_adonemek, newest first.
    platform::Query history() const;
    // The latest tax-payment run of the period and bank, 0 when there is none. The transfer runs
    // share the table but carry no ready file line: they never count.
    int latestRun(int year, int month, int bank) const;
    // The rows of the run, by tax-type code: id, partner, osszeg, nev, bszam, bszam2, jogcim, ssz,
    // szemely.
    platform::Query rows(int runId) const;
    // The run's tax types with something to pay (its item rows above 0).
    int itemCount(int runId) const;

    // The collection's procedure for the chosen year's text, and its date parameter ("yyyyMMdd" for the
    // older one, "yyyy.MM.dd" for the 2012 one).
    static QString procedureFor(const QString& yearText);
    static QString dateParameter(const QString& procedure, const QDate& date);
    void collect(int runId, const QString& yearText, int month, int bank, const QDate& debit,
                 const QDate& credit);

    // The ".pay" file's ready lines: every row of the run by ordinal, header and totals rows included.
    QStringList readyLines(int runId) const;
    // The batch file's run: the rows of the run with szem_id above 0 by bank and tax type, the letters
    // kept as the database holds them.
    TransferRunData batchRun(int runId) const;

private:
    platform::Connection& db_;
};

} // namespace transfer
