#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

namespace returns {

// The person's average monthly earnings for the leaver's certificates, whole forints: the average
// earnings stored in the month row of the exit month when there is one (not 0), else the average
// of the regular income (items of pay elements of tipus 1 with 'I' at position 2 of dio and admod 1)
// of the last twelve months up to the exit month that have such income; 0 without any.
qint64 AverageEarnings(platform::Connection& db, int person);

// The factual lines of the leaver's letters and lists for one person: the person, the employer, the
// employment period and what the certificate pages keep; the first line is the title. They are written
// as work-list lines (`ch0` of zrk_wlist, `ssz` from 1, without the title, which the leaver printer's
// layout has) or as layout rows (zrk_wlista1: the title, then the lines) for the list printer.
class LeaverLetters {
public:
    LeaverLetters(platform::Connection& db, int person, const QDate& listDate);

    bool personExists() const { return !name_.isEmpty() || !number_.isEmpty(); }

    // The year's contribution sums (the contribution certificate's list).
    QStringList contributionLines(int year);
    // The employment certificate: exit reason, average earnings in words and figures, severance
    // months, the text of row 20 and the lost times.
    QStringList employmentLines();
    // The employer's certificate: sick-leave days of the year, the railway discount, the debt flag and
    // description.
    QStringList employerLines(int year);
    // The open court orders one by one, or (attached) summed per payee.
    QStringList debtLines(bool attachedPerPayee);

    static void writeLines(platform::Connection& db, int listId, int person, const QStringList& lines);
    static void writeLayout(platform::Connection& db, int listId, const QStringList& lines);

private:
    platform::Connection& db_;
    int person_;
    QDate listDate_;
    QString name_, number_, taxId_;
    QDate entry_, exit_;
    int reason_ = 0;
    int severanceMonths_ = 0;
    QString railway_, debts_;

    QStringList heading(const QString& title) const;
    QString employer() const;
    QString footer() const;
};

} // namespace returns
