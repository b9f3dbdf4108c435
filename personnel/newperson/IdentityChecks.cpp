/*
 * Turns the results of the two server procedures into a shade and a hint for the input field. The
 * tax id path runs its procedure and maps the returned code to a text, while the TAJ path tests
 * the length first and then goes by the returned text alone. Nothing is stored between calls.
 */
#include "personnel/newperson/IdentityChecks.h"

#include "platform/data/StoredProc.h"

namespace identity {

// Only code 0 is a pass. Code 3 outside the person record, and codes not listed, fall through to
// the procedure's own text and are still marked invalid.
Verdict taxIdVerdict(int code, const QString& procedureText, TaxIdPlace place)
{
    switch (code) {
    case 0:
        return {Shade::Normal, taxIdHint};
    case 1:
        return {Shade::Invalid, QStringLiteral("Az adóazonosító jel hibás")};
    case 2:
        return {Shade::Invalid,
                QStringLiteral("Az adóazonosító jel a születési dátumnak megfelel de kontrollszám hibás")};
    case 3:
        if (place == TaxIdPlace::Record)
            return {Shade::Invalid,
                    QStringLiteral("Az adóazonosító jel jó de a születési dátumnak nem felel meg")};
        break;
    case 4:
        return {Shade::Invalid, QStringLiteral("Az adóazonosító jel nem 8-al kezdődik")};
    case 8:
        return {Shade::Invalid, QStringLiteral("Az adóazonosító jel rövid")};
    case 9:
        return {Shade::Invalid, QStringLiteral("Az adóazonosító jel hosszú")};
    default:
        break;
    }
    return {Shade::Invalid, procedureText};
}

Verdict checkTaxId(platform::Connection& db, const QString& taxId, const QDate& birth, TaxIdPlace place)
{
    platform::StoredProc check(db, QStringLiteral("ZRK_ell_adoazon"));
    check.declareParameters();
    check.param(QStringLiteral("@adosz")).setValue(taxId.left(11));
    check.param(QStringLiteral("@szuldat")).setValue(birth.isValid() ? QVariant(birth) : QVariant());
    // The code and the text start as 0 and empty, and are read back from the same parameters after
    // execProc.
    check.param(QStringLiteral("@hibakod")).setValue(0);
    check.param(QStringLiteral("@hiba")).setValue(QString());
    check.execProc();
    return taxIdVerdict(check.param(QStringLiteral("@hibakod")).asInt(),
                        check.param(QStringLiteral("@hiba")).asString(), place);
}

Verdict checkTaj(platform::Connection& db, const QString& taj)
{
    // Spaces at the ends do not count: "12345678 " has eight characters and is refused here.
    if (taj.trimmed().size() != 9)
        return {Shade::Invalid, tajShortHint};
    platform::StoredProc check(db, QStringLiteral("ZRK_ell_tajsz"));
    check.declareParameters();
    check.param(QStringLiteral("@tajsz")).setValue(taj.left(10));
    check.param(QStringLiteral("@hibakod")).setValue(0);
    check.param(QStringLiteral("@hiba")).setValue(QString());
    check.execProc();
    const QString text = check.param(QStringLiteral("@hiba")).asString().trimmed();
    if (!text.isEmpty())
        return {Shade::Invalid, text};
    // Acceptance gives Focus, not Normal, so the field stays yellow until it loses the focus.
    return {Shade::Focus, tajHint};
}

} // namespace identity
