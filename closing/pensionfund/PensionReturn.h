#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The private pension fund return of one fund and payroll month: its head (zrk_ptar2), its member
// lines (zrk_ptar3) and the employer data printed and written with it. Amounts are whole forints.
namespace pensionfund {

// A payroll month; the return keys it as year x 100 + month.
struct Period {
    int year = 0;
    int month = 0;
    int key() const { return year * 100 + month; }
    // "2024" and "03".
    QString yearText() const { return QString::number(year); }
    QString monthText() const { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }
};

struct ReturnHead {
    int idoszak = 999999;
    QString mainap;
    QString kSzem;
    QString kTel;
    QString f3;
    int r3 = 0;
    int db = 0;
    qint64 jalap = 0;
    qint64 tagdij = 0;
    qint64 fkieg = 0;
    double fkiegSz = 0; // percentage, three decimals
    qint64 mkieg = 0;
    qint64 kespot = 0;
    qint64 befiz = 0;
    qint64 vissza1 = 0;
    qint64 vissza2 = 0;
    QString bevtip = QStringLiteral("T");
    QString feladva;
};

struct MemberLine {
    int szemId = 0;
    int szemely = 0;
    QString nev;
    QString tajsz;
    qint64 jalap = 0;
    qint64 tagdij = 0;
    qint64 fkieg = 0;
    qint64 mkieg = 0;
    double mkiegSz = 0; // percentage, three decimals
    qint64 osszeg = 0;
    qint64 teJalap = 0;
    qint64 teTagdij = 0;
    qint64 teFkieg = 0;
    qint64 teMkieg = 0;
    QDate teKezdet;
    QDate teVege;
    QString forgkod;
    QString jogcimkod;
    QString teJogcimkod;
    QDate belep; // the membership's start and end
    QDate kilep;

    // The line total: the fee and both supplements of the month and of the other period.
    qint64 total() const { return tagdij + fkieg + mkieg + teTagdij + teFkieg + teMkieg; }
};

// The fund of the return, from the fund register.
struct Fund {
    QString code; // trimmed
    QString name;
    QString account; // szla
};

// The employer's settings of the return. They are all or nothing: when one of the eleven keys has no
// settings row, every value is empty.
struct EmployerData {
    QString name;         // PWHN
    QString postalCode;   // PWCIMI
    QString town;         // PWCIMV
    QString street;       // PWCIMU
    QString taxNumber;    // PWADO
    QString bankAccount;  // PWMNB
    QString statNumber;   // PWKSH
    QString tbNumber;     // PWTBSZ
    QString contactName;  // PWK_SZEM
    QString contactPhone; // PWK_TEL
};

// Everything the three return files are written from.
struct ReturnFileData {
    Period period;
    QDate supplyDate;
    ReturnHead head;
    Fund fund;
    EmployerData employer;
    QList<MemberLine> lines;
};

} // namespace pensionfund
