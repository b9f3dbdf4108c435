/*
 * Fills a plain record from the instance settings, passing each key through one lambda that trims
 * the value. The caller holds copies, so a later change of a setting shows only after another
 * read.
 */
#include "returns/forms/FormSettings.h"

#include "core/settings/InstanceSettings.h"
#include "efiling/files/FileText.h"

namespace returns {

FormSettings FormSettings::read(platform::Connection& db)
{
    const InstanceSettings settings(db);
    auto value = [&settings](const char* key) { return settings.read(QString::fromLatin1(key)).trimmed(); };
    FormSettings s;
    s.companyName = value("PWHN");
    s.companyTaxNo = value("PWADO");
    s.postcode = value("PWCIMI");
    s.town = value("PWCIMV");
    s.street = value("PWCIMUTCA");
    s.streetKind = value("PWCIMKJ");
    s.houseNumber = value("PWCIMHSZ");
    s.contactPerson = value("PWK_SZEM");
    s.contactPhone = value("PWK_TEL");
    s.contactEmail = value("PWK_EMAIL");
    s.formNamespace = value(efiling::generalFormNamespaceKey);
    return s;
}

} // namespace returns
