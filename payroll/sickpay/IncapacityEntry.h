#pragma once

#include <QChar>
#include <QDate>

namespace platform {
class Connection;
}

namespace payroll::sickpay {

struct LatestPart;

// The entry of one incapacity in the sick-pay window, without widgets: its dates, benefit kind, entry
// mode and closing toggle, the proposal of its sick-leave part and the storing of its periods. An
// invalid date is an empty date field.
class IncapacityEntry {
public:
    static constexpr int sickLeaveCode = 21;
    static constexpr int proposalKind = 22; // the only kind whose sick-leave part the database proposes

    QDate from, to;               // the incapacity
    QDate leaveFrom, leaveTo;     // sick leave (code 21)
    QDate benefitFrom, benefitTo; // the benefit of the chosen kind
    int kind = 0;                 // chosen kind code; 0 for "Válasszon"
    int childId = 0;
    QChar mode = QLatin1Char('1'); // '1' new incapacity, '2' continuing
    bool closing = false;

    // "Új keresőképtelenség felvitele": everything cleared but the kind.
    void startNew();
    // "Folytatólagos ": with the person's latest part, the incapacity continues the day after it with its
    // kind; without one only the mode changes.
    void startContinuing(const LatestPart* latest);

    enum class Proceed {
        NoKind,      // no kind chosen: nothing happens
        BadInterval, // "Rossz intervallum!": nothing proposed, the entry stops
        Proposed,    // the periods stand
        Decide,      // the periods stand; the decision dialog is to be asked
    };
    // "Tovább": proposes the sick-leave and benefit periods (kind 22 through ZRK_tp_01).
    Proceed proceed(platform::Connection& db, int person, int year, int month);
    // "Csak TB terhére" of the decision dialog: the whole proposal becomes benefit.
    void onlyBenefit();

    // "Napok száma :": the benefit period's days, 0 unless both days are set.
    int benefitDays() const;
    // "Keresőképesség kezdete :" while closing: the day after the incapacity.
    QDate capableFrom() const { return closing && to.isValid() ? to.addDays(1) : QDate(); }

    // The period page's "Rendben": stores the sick-leave and the benefit period (each only when both its
    // days are set) through ZRK_tp_1; returns the benefit period's first row id, 0 when none was stored.
    int store(platform::Connection& db, int person, int year, int month) const;
    bool hasLeave() const { return leaveFrom.isValid() && leaveTo.isValid(); }
    bool hasBenefit() const { return benefitFrom.isValid() && benefitTo.isValid(); }
    // Periods that can be stored: set, and none reversed.
    bool storable() const;
};

} // namespace payroll::sickpay
