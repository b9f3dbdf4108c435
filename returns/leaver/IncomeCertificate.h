#pragma once

#include "platform/report/ReportDataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace platform {
class Connection;
}

// The text templates of the income certificate ("Jövedelemigazolás1") and of the commuting statement
// ("Munkábajárás1"), one zrk_szd row each: the texts, the signer and position, the date tick and the
// lists of the income and deduction pay elements.
struct CertificateTemplate {
    QString text;    // c1: the opening text or the statement, with placeholders
    QString closing; // c2: the closing text or the signature text
    QString signer, position;
    bool dated = false;
    QString incomeElements, deductionElements; // c8, c9: comma-separated pay-element codes
};

class CertificateTemplates {
public:
    static inline const QString incomeKey = QStringLiteral("Jövedelemigazolás1");
    static inline const QString commutingKey = QStringLiteral("Munkábajárás1");

    CertificateTemplates(platform::Connection& instance, std::function<int()> nextId);

    // The template of the key; a key without a row gets one with the built-in texts stored.
    CertificateTemplate load(const QString& key);
    void save(const QString& key, const CertificateTemplate& t);

    static CertificateTemplate builtIn(const QString& key);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

// The income certificate and the commuting statement of a person, ready for their layouts.
class PersonCertificates {
public:
    struct Month {
        int year = 0, month = 0;
        qint64 gross = 0, net = 0;
    };
    struct Income {
        QStringList opening, closing;
        QList<Month> months;
        qint64 averageGross = 0, averageNet = 0;
        QString signer, position, placeAndDate;
    };

    explicit PersonCertificates(platform::Connection& instance);

    // The certificate for the months chosen of the year before and of the year. Refused (DbError, in
    // Hungarian) without a chosen month or with a pay-element list that is no list of whole numbers.
    Income income(int person, int year, const QList<int>& previousYearMonths, const QList<int>& yearMonths,
                  const CertificateTemplate& t, const QDate& today);
    // The statement's lines and the place and date line.
    std::pair<QStringList, QString> commuting(int person, const CertificateTemplate& t, const QDate& today);

    static platform::ReportData incomeData(const Income& income);
    static platform::ReportData commutingData(const QStringList& statement, const QString& placeAndDate,
                                              const QString& signature);

    // The pay-element codes of a list ("1, 2,17"); refused as above, the field named by its caption.
    static QList<int> elementList(const QString& text, const QString& caption);
    // The boxes that "Utolsó 3 hónap" toggles for the current month: (0 the year before, 1 the year;
    // month) pairs.
    static QList<std::pair<int, int>> lastThreeMonths(int currentMonth);

private:
    platform::Connection& db_;

    QString fill(const QString& text, int person);
    QString placeAndDate(bool dated, const QDate& today);
};
