#pragma once

#include <QDate>
#include <QString>

namespace platform {
class Connection;
}

// The checks of the identity numbers: the tax id ("adóazonosító jel") and the TAJ number run in the
// server procedures ZRK_ell_adoazon and ZRK_ell_tajsz; a verdict says how the field shows it (its
// shade and hint). The checks only mark a field: they never block a save.
namespace identity {

enum class Shade {
    Normal,  // the window colour
    Focus,   // yellow: the field has the focus, or a TAJ number was accepted
    Invalid, // fuchsia
};

struct Verdict {
    Shade shade = Shade::Normal;
    QString hint;
};

// Where a tax id is checked: the person record knows the person's birth date, so its code 3 (a valid id
// that does not match the birth date) has a text of its own; the new-employee dialog checks against a
// placeholder date and shows the procedure's text for it.
enum class TaxIdPlace { Record, NewEmployee };

inline const QString taxIdHint = QStringLiteral("Adóazonosító jel");
inline const QString tajHint = QStringLiteral("TAJ szám");
inline const QString tajShortHint = QStringLiteral("A TAJ szám rövid");
// The birth date the new-employee dialog checks a tax id against.
inline const QDate placeholderBirth{1960, 12, 31};

// The verdict for a code of ZRK_ell_adoazon and its text.
Verdict taxIdVerdict(int code, const QString& procedureText, TaxIdPlace place);

// Runs ZRK_ell_adoazon for the text and birth date (an invalid date is passed as none).
Verdict checkTaxId(platform::Connection& db, const QString& taxId, const QDate& birth, TaxIdPlace place);

// A TAJ number of nine characters (after trimming) is checked by ZRK_ell_tajsz: its non-blank text marks
// the field invalid, a blank one accepts it; any other length is short without a database call.
Verdict checkTaj(platform::Connection& db, const QString& taj);

// The shade of an identity field as the focus and the checks change it: entering colours it yellow,
// leaving keeps fuchsia only when a check gave it while the field had the focus.
class FieldShade {
public:
    Shade shade() const { return shade_; }
    const QString& hint() const { return hint_; }
    void focusIn() { shade_ = Shade::Focus; }
    void focusOut()
    {
        if (shade_ != Shade::Invalid)
            shade_ = Shade::Normal;
    }
    void checked(const Verdict& verdict)
    {
        shade_ = verdict.shade;
        hint_ = verdict.hint;
    }

private:
    Shade shade_ = Shade::Normal;
    QString hint_;
};

} // namespace identity
