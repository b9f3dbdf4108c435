#pragma once

#include "platform/data/Query.h"

#include <QDate>
#include <QString>

#include <utility>

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// The writer of one person's annual certificate rows into the work list zrk_wlist under a list id, as
// the certificate printers read them: each row carries its kind in nt0, the person in szem_id and, for
// the M30 certificates, in n0. Rows are numbered (ssz) after the rows already under the id. The lines of
// the certificate come from the person's rows (zrk_ado_tetel) of the year's lines, one INSERT ... SELECT
// per kind; the person's facts are bound values. Plain facts only: labels, texts and amounts.
class CertificateRows {
public:
    CertificateRows(platform::Connection& db, int listId, int personId);

    // False for a person that is not in the person master: nothing is written then.
    bool personExists() const { return exists_; }

    // One row of facts: kind, n0 and three texts.
    void fact(const QString& kind, int n0, const QString& ch0, const QString& ch1 = {},
              const QString& ch2 = {});
    // One row of a kind with its label and four amounts.
    void amounts(const QString& kind, int n0, const QString& ch0, qint64 n1, qint64 n2 = 0);
    // The person's certificate lines of the year that match the condition (SQL over the line g and the
    // row t, written by the program), one row each: ch0 the label and text of the line, n1..n4 the
    // values, n10 the months; ch1 the "igen"/"nem" of the yes/no lines; ch2 the SQL given (program
    // text over g and t); n0 as given.
    void certificateLines(const QString& kind, int n0, int year, const QString& lineCondition,
                          const QString& ch2Sql = QStringLiteral("''"));

    // The person's identification texts.
    QString name() const { return name_; }
    QString taxId() const { return taxId_; }
    int number() const { return number_; }
    QString birthLine() const;
    QString motherLine() const;
    QString addressLine() const;
    // The person's year totals (zrk_havih): income (rend + nrend) and the tax advance withheld.
    std::pair<qint64, qint64> yearTotals(int year) const;
    // The family contribution allowance and the family tax allowance of the person's month results.
    std::pair<qint64, qint64> familyAllowances(int year) const;

    static QString dateText(const QDate& date);

private:
    platform::Connection& db_;
    int listId_;
    int person_;
    bool exists_ = false;
    QString name_, taxId_, birthName_, mother_, birthPlace_, postcode_, town_, street_;
    QDate born_;
    int number_ = 0;
    platform::Query insert_;

    QString nextRow() const;
};

} // namespace returns
