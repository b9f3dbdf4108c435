#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

namespace payroll::sickpay {

// The figures of the sick-pay window's data page "Adatmegállapítás". An invalid date is an empty field.
struct BaseFigures {
    QDate incapacityFirstDay;
    QDate referenceFrom, referenceTo;
    QDate calculationFrom, calculationTo;
    qint64 lostDays = 0;
    double divisorDays = 0;
    qint64 regularIncome = 0;
    double dailyAverage = 0;
    double dailyBase = 0; // at 100 %
    double rate = 0;      // percent
    double amountPerDay = 0;
    double dailyCap = 0; // the most sick pay a day (the year's figure TPNAPMAX); 0 when none applies
    qint64 days = 0;     // days paid
    double total = 0;
    int determinedId = 0; // the case row the base belongs to; 0 when nothing was determined

    // The calendar days of the reference period, 0 unless both its days are set.
    int referenceDays() const;
    // The rate of the daily base, within the daily cap.
    double cappedAmountPerDay() const;

    // The fields of the packed result of ZRK_tp_elsonap, read by their positions (see SickPayBaseResult);
    // a field that is no date or number stays empty or 0.
    static BaseFigures fromPacked(const QString& packed);
};

// A case row of the month that is not yet in the time data.
struct PendingCaseRow {
    int id = 0;
    int year = 0;
    int month = 0;
    int code = 0;
    int day = 0;  // first day of the month part
    int days = 0; // x
    int lastDay() const { return day + days - 1; }
};

// The data page's work without widgets: the determination of the base, its recomputation and storing,
// the discarding of the entry's sick-pay period, and the take-over of the month's case rows into the
// time data.
class BaseDetermination {
public:
    static inline const QString zeroDivisor =
        QStringLiteral("Az osztónapok száma 0, a napi átlag nem számítható ki.");
    static inline const QString notTransferred = QStringLiteral("Nem kerültek rögzítésre");
    static inline const QString declinedEvent = QStringLiteral("TP>IdöadatNemFrissül");

    BaseDetermination(platform::Connection& instance, QString user, std::function<int()> nextId);

    // After the period page stored the sick-pay period from `sickPayFirstDay` as row `storedId`:
    // ZRK_tp_elsonap gives the incapacity's first day and the base; the amount per day is the rate of
    // the daily base, for sick pay (táppénz) at most the daily cap of the first day's year, the total
    // `days` times that, rounded by ZRK_bf_TpRound.
    BaseFigures determine(int person, const QDate& sickPayFirstDay, int storedId, qint64 days) const;

    // "Átszámítás": the daily average (and base) from the regular income and the divisor days, then the
    // amounts. False, with the figures untouched, when the divisor days are 0.
    bool recalculate(BaseFigures& figures) const;

    // The total through ZRK_bf_TpRound.
    double roundTotal(double total) const;

    // The daily cap of the case row's sick pay: the setting PWBR<year>_TPNAPMAX of the row's year for
    // sick pay (táppénz); 0 for other kinds, and when the year has no such figure.
    double dailyCap(int caseId) const;

    // The data page's "Rendben": the base into the determined row, in one transaction. A date left empty
    // keeps the row's value.
    void store(const BaseFigures& figures, int childId) const;

    // The person's case rows of the month whose `dio` does not begin with 'I', by first day.
    QList<PendingCaseRow> pending(int person, int year, int month) const;

    // OK to "Az időadatok frissüljenek?": each row becomes a time row of origin 'C' and is marked as
    // taken over, in one transaction per row, and the person's regular run is marked as not calculated;
    // then the month's time data is consolidated (ZRK_W_TIDO). Returns the numbered message of each
    // step that failed; the other rows go on.
    QStringList transfer(int person, int year, int month, const QList<PendingCaseRow>& rows) const;

    // Cancel: one event row per row (the rows stay untransferred). Returns the message of each failure.
    QStringList decline(int person, const QList<PendingCaseRow>& rows) const;

    // The data page's "Mégsem": the rows of code `code` that the entry stored for from..to (the row
    // `storedId` and the month parts after it). Rows closed under a payment stay.
    void discard(int person, int storedId, int code, const QDate& from, const QDate& to) const;

private:
    platform::Connection& db_;
    QString user_;
    std::function<int()> nextId_;
};

} // namespace payroll::sickpay
