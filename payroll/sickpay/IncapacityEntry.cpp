/*
 * Carries an incapacity period from entry through a proposal to stored rows. startNew or
 * startContinuing sets up the dates, proceed checks the interval and divides it into leave and
 * benefit, onlyBenefit can turn the leave into benefit, and store writes what is left through
 * ZRK_tp_1. The leave and benefit dates are the state these steps share. store does not check them
 * itself, so storable has to be asked first.
 */
#include "payroll/sickpay/IncapacityEntry.h"

#include "payroll/sickpay/SickPayCases.h"
#include "platform/data/StoredProc.h"

namespace payroll::sickpay {

namespace {

QVariant dateTime(const QDate& day)
{
    return day.isValid() ? QVariant(day.startOfDay()) : QVariant();
}

// Sets the parameters both procedures share; the rest stay unset.
void setPeriod(platform::StoredProc& sp, int person, const QDate& first, const QDate& last, int year,
               int month, const QString& mode, int code)
{
    sp.declareParameters();
    sp.param(QStringLiteral("@szem_id")).setValue(person);
    sp.param(QStringLiteral("@dattol")).setValue(dateTime(first));
    sp.param(QStringLiteral("@datig")).setValue(dateTime(last));
    sp.param(QStringLiteral("@ev")).setValue(year);
    sp.param(QStringLiteral("@honap")).setValue(month);
    sp.param(QStringLiteral("@mittesz")).setValue(mode);
    sp.param(QStringLiteral("@hiba")).setValue(QString());
    sp.param(QStringLiteral("@kod")).setValue(code);
}

} // namespace

void IncapacityEntry::startNew()
{
    closing = false;
    childId = 0;
    from = to = leaveFrom = leaveTo = benefitFrom = benefitTo = QDate();
    mode = QLatin1Char('1');
}

void IncapacityEntry::startContinuing(const LatestPart* latest)
{
    mode = QLatin1Char('2');
    closing = false;
    // Without a latest part the dates and kind stay as they were; only mode and closing are set.
    if (!latest)
        return;
    from = latest->dayAfter();
    kind = latest->code;
    to = leaveFrom = leaveTo = benefitFrom = benefitTo = QDate();
}

IncapacityEntry::Proceed IncapacityEntry::proceed(platform::Connection& db, int person, int year, int month)
{
    if (kind < 1)
        return Proceed::NoKind;
    if (!from.isValid() || !to.isValid() || from > to) {
        // Nothing may be stored from a wrong interval: the proposal of an earlier "Tovább" goes too.
        leaveFrom = leaveTo = benefitFrom = benefitTo = QDate();
        return Proceed::BadInterval;
    }
    // Only proposalKind is divided by the procedure. For another kind the whole interval becomes
    // benefit and the database is not called.
    if (kind != proposalKind) {
        leaveFrom = leaveTo = QDate();
        benefitFrom = from;
        benefitTo = to;
        return Proceed::Proposed;
    }
    platform::StoredProc sp(db, QStringLiteral("ZRK_tp_01;1"));
    setPeriod(sp, person, from, to, year, month, QStringLiteral("1"), proposalKind);
    sp.param(QStringLiteral("@bettol")).setValue(dateTime(from));
    sp.param(QStringLiteral("@betig")).setValue(dateTime(to));
    sp.param(QStringLiteral("@taptol")).setValue(dateTime(from));
    sp.param(QStringLiteral("@tapig")).setValue(dateTime(to));
    sp.execProc();
    // @mittesz went in as the mode and is read back as the outcome: 1 is leave only, 2 leave and
    // benefit, 3 benefit only. The outcomes with leave return Decide.
    switch (sp.param(QStringLiteral("@mittesz")).asInt()) {
    case 1:
        leaveFrom = sp.param(QStringLiteral("@bettol")).asDate();
        leaveTo = sp.param(QStringLiteral("@betig")).asDate();
        benefitFrom = benefitTo = QDate();
        return Proceed::Decide;
    case 2:
        leaveFrom = sp.param(QStringLiteral("@bettol")).asDate();
        leaveTo = sp.param(QStringLiteral("@betig")).asDate();
        benefitFrom = sp.param(QStringLiteral("@taptol")).asDate();
        benefitTo = sp.param(QStringLiteral("@tapig")).asDate();
        return Proceed::Decide;
    case 3:
        leaveFrom = leaveTo = QDate();
        benefitFrom = sp.param(QStringLiteral("@taptol")).asDate();
        benefitTo = sp.param(QStringLiteral("@tapig")).asDate();
        return Proceed::Proposed;
    default:
        return Proceed::Proposed;
    }
}

// Leave 1 to 10 with benefit 11 to 20 becomes benefit 1 to 20; leave 1 to 10 alone becomes benefit
// 1 to 10. The leave dates are cleared last because the benefit is taken from them.
void IncapacityEntry::onlyBenefit()
{
    if (benefitFrom.isValid()) {
        benefitFrom = leaveFrom;
    } else {
        benefitFrom = leaveFrom;
        benefitTo = leaveTo;
    }
    leaveFrom = leaveTo = QDate();
}

int IncapacityEntry::benefitDays() const
{
    // Both ends count: 11 to 20 is 9 + 1 = 10 days.
    return hasBenefit() ? static_cast<int>(benefitFrom.daysTo(benefitTo)) + 1 : 0;
}

bool IncapacityEntry::storable() const
{
    if (!from.isValid() || !to.isValid() || from > to)
        return false;
    // The test is strict, so a period of a single day is accepted.
    if (hasLeave() && leaveFrom > leaveTo)
        return false;
    return !(hasBenefit() && benefitFrom > benefitTo);
}

int IncapacityEntry::store(platform::Connection& db, int person, int year, int month) const
{
    const QString entryMode = mode == QLatin1Char('2') ? QStringLiteral("F") : QStringLiteral("K");
    const QString closed = closing ? QStringLiteral("I") : QStringLiteral("N");
    if (hasLeave()) {
        platform::StoredProc sp(db, QStringLiteral("ZRK_tp_1;1"));
        setPeriod(sp, person, leaveFrom, leaveTo, year, month, entryMode, sickLeaveCode);
        sp.param(QStringLiteral("@lezar")).setValue(closed);
        sp.execProc();
    }
    // The returned id is that of the benefit row. An entry with leave only gives 0, for which
    // BaseDetermination::discard deletes nothing.
    if (!hasBenefit())
        return 0;
    platform::StoredProc sp(db, QStringLiteral("ZRK_tp_1;1"));
    setPeriod(sp, person, benefitFrom, benefitTo, year, month, entryMode, kind);
    sp.param(QStringLiteral("@lezar")).setValue(closed);
    sp.execProc();
    return sp.param(QStringLiteral("@id")).asInt();
}

} // namespace payroll::sickpay
