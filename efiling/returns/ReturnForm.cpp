/*
 * Supplies what a return needs besides its employees: the form's year variant, the period's date
 * texts and the company settings. The three types do not depend on each other; WriteMonthlyReturn
 * gets the first two in its request and reads the settings once at the start of a run.
 */
#include "efiling/returns/ReturnForm.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/TextRoutines.h"
#include "platform/data/Connection.h"

#include <QDate>

namespace efiling {

bool ReturnForm::forMode(QChar mode, ReturnForm* form)
{
    // The mode is the last digit of the year, so '4' gives code 24. For any other character `form`
    // is left unchanged.
    if (mode != QLatin1Char('2') && mode != QLatin1Char('3') && mode != QLatin1Char('4'))
        return false;
    *form = ReturnForm(20 + mode.digitValue());
    return true;
}

const QList<int>& ReturnForm::rowsKeptWithZeroColumn3() const
{
    static const QList<int> rows2022{570, 574, 575, 576, 577, 578, 602, 645,
                                     673, 674, 675, 676, 678, 679, 681, 697};
    // Codes other than 22 keep four more rows. Both lists are static, so the returned reference
    // stays valid.
    static const QList<int> rowsLater = rows2022 + QList<int>{626, 629, 640, 643};
    return code_ == 22 ? rows2022 : rowsLater;
}

ReturnPeriod ReturnPeriod::of(int year, int month, QChar kind)
{
    // The month must be 1 to 12; an invalid date would turn the day texts empty. February 2024
    // gives lastDay "0229" and periodTo "20240229".
    const QDate first(year, month, 1);
    const QDate last(year, month, first.daysInMonth());
    ReturnPeriod p;
    p.year = QString::number(year);
    p.month = QString::number(month);
    p.firstDay = first.toString(QStringLiteral("MMdd"));
    p.lastDay = last.toString(QStringLiteral("MMdd"));
    p.periodFrom = first.toString(QStringLiteral("yyyyMMdd"));
    p.periodTo = last.toString(QStringLiteral("yyyyMMdd"));
    p.kind = kind;
    return p;
}

ReturnSettings ReturnSettings::read(platform::Connection& db)
{
    const InstanceSettings settings(db);
    // Every setting passes through this one helper, so all of them are stored trimmed.
    auto get = [&settings](const char* key) { return TrimText(settings.read(QString::fromLatin1(key))); };
    ReturnSettings s;
    s.companyName = get("PWHN");
    s.companyTaxNo = get("PWADO");
    s.individualTaxId = get("PWADOJEL");
    s.ownerFamilyName = get("PWHN_EV1");
    s.ownerGivenName = get("PWHN_EV2");
    s.postcode = get("PWCIMI");
    s.town = get("PWCIMV");
    s.street = get("PWCIMUTCA");
    s.streetKind = get("PWCIMKJ");
    s.houseNumber = get("PWCIMHSZ");
    s.contactPerson = get("PWK_SZEM");
    s.contactPhone = get("PWK_TEL");
    s.covidFlags = get("PWCOVID20_2");
    s.kiva = get("PWKIVA");
    s.formNamespace = get("PW08_XML_NS");
    return s;
}

} // namespace efiling
