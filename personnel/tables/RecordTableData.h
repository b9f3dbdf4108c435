#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

// One month of the income certificate: the calendar's month and name and the four sums as texts
// (regular income of the previous year and of the year, non-regular income of both).
struct IncomeMonth {
    int month = 0;
    QString name;
    QString regularPrevious, regular, nonRegularPrevious, nonRegular;
};

// One non-regular income item of zrk_list_nrjov.
struct NonRegularItem {
    int id = 0;
    int year = 0;
    int month = 0;
    int element = 0;
    QString amount;
    QString paid;
    QDate from, to;
};

// What the "Adatok" page stores into a person's month row of zrk_kszt2.
struct MonthRates {
    QString dej, dep, dnj, mvj, mnj, msh; // rates as typed ("18.5"); empty stores Null
    QString individualAllowance;          // `testi`
    int allowanceType = 0;                // `szochotipus`
};

// The figures of the employee tax information sheet.
struct TaxInformation {
    qint64 base = 0;            // "Adóalap : "
    qint64 advanceDeducted = 0; // "Levont jövedelemadó előleg"
    qint64 sourceIncome = 0;    // "Forrásadós jövedelem : "
    qint64 sourceTax = 0;       // "Forrásadó : "
    qint64 baseAllowance = 0;   // "Adóalap csökkentő kedv : "
    qint64 taxCredit = 0;       // "Adókedvezmény :"
    qint64 computedTax = 0;     // "Számított jövedelemadó :"
    qint64 payable = 0;         // "Befizetendő adó : "

    // The computed tax is 15 % of the base less the base allowance, a half to the even forint, less
    // the tax credit, and never negative; the payable tax is that less the advance (may be negative).
    void compute();
};

// The SQL of the person record's table pages (absence fee, contributions, lost time, income
// certificate, non-regular income, SZOCHO, tax information, month rates), read and written for one
// person. No widgets; the pages show what it returns. Database errors (DbError) reach the caller
// unless a method says otherwise.
class RecordTableData {
public:
    using NextId = std::function<int()>;

    RecordTableData(platform::Connection& instance, NextId nextId);

    // The absence fee per hour of ZRK_bf_Tavdij_2013.
    int absenceFeePerHour(int person);
    // "Rendben" of "Távolléti díj": the month's averages of the year and of the previous year, the
    // person's multiplier and whether the base wage counts in the average.
    void storeAverages(int person, int year, int month, const QString& previousAmount,
                       const QString& previousHours, const QString& amount, const QString& hours,
                       bool baseWageInAverage, const QString& multiplier);

    // "Járulékok": the month rows of the year (honap > 0) and a total row with month 99: honap and
    // the twelve amount columns, as texts.
    QList<QStringList> contributions(int person, int year);
    static QStringList contributionColumns();

    // "Kieső idő": the lost-time periods ("yyyy.mm.dd-yyyy.mm.dd") with their time code's name.
    QList<QStringList> lostTime(int person);

    // Inserts the month rows of the previous year the person lacks.
    void ensurePriorYearMonths(int person, int year);
    // The monthly income of the year's calendar; with the total, a last row of month 99 "Összesen".
    QList<IncomeMonth> monthlyIncome(int person, int year, bool withTotal);

    // The person's non-regular income items (every person's with person 0), in the table's order.
    QList<NonRegularItem> nonRegularItems(int person);
    // "Legyűjt": ZRK_list_nr for the previous year and the year.
    void collectNonRegularIncome(int person, int year);
    void storeItemPeriod(int itemId, const QDate& from, const QDate& to);

    // A printout's work list: a new list id, the procedure run for the person and year; the list id.
    int incomeCertificateList(int person, int year);
    int supplementSheetList(int person, int year);

    // " SZOCHO ": the view's rows of the person by month; "Mutasd": the same from the month rows of
    // the year. Columns: ev, honap, tbjalapn, tb, szocho_jovir, szochokedvalap, szochokedv, szocho,
    // kivaalap, kiva, kivakedvalap (the view has no kiva columns: empty).
    QList<QStringList> szochoList(int person);
    QList<QStringList> szochoFromMonths(int person, int year);

    // The tax information of the person and year; a failing sum query leaves its figures 0.
    TaxInformation taxInformation(int person, int year);

    // "Adatok": the person's month rows of the year with the allowance type's name: ev, honap, dtb_s,
    // dnj_s, mnj_s, testi, szochotipus, nev, then the rates of the fields: dej_s, dep_s, mvj_s, msh_s.
    QList<QStringList> monthRateRows(int person, int year);
    // "Rendben" of "Adatok".
    void storeMonthRates(int person, int year, int month, const MonthRates& rates);

private:
    platform::Connection& db_;
    NextId nextId_;

    int printList(const QString& procedure, int person, int year);
};
