#pragma once

#include <QString>

// Values of the person record's page fields as the page saves write them.
namespace pagevalues {

// A number typed into an amount or rate field as the text a decimal column takes: blanks removed and a
// decimal comma read as a point; an empty text or one that is not a number gives "0".
QString DecimalText(const QString& typed);

// Whether a number field's text is a number a save can take: empty, or digits with blanks, a sign
// and a decimal point or comma.
bool IsNumberText(const QString& typed);
// The refusal of a number field's text that is no number, naming the field.
QString NotANumberMessage(const QString& caption, const QString& typed);

// A date field counts as filled when it holds more than blanks and the points of its mask.
bool IsFilled(const QString& typed);

// The text of a field trimmed and cut to a column's width.
QString Cut(const QString& typed, int width);

// The controls behind the month row's flag string `dio`, which the contribution and the taxation
// page both rebuild.
struct MonthFlagInput {
    bool kata = false;           // "KATA - szochot nem kell fizetni"
    bool fourChildren = false;   // the four-children mothers' allowance
    int familyChoice = 0;        // "Eseti számfejtésben érvényesíti a családi kedvezményt": 0, 1, 2
    bool rehab = false;          // the rehabilitation field reads "I"
    bool noMinimumBase = false;  // "Nincs minimális járulékalap figyelés"
    bool under25 = false;        // the under-25 allowance
    bool mothersUnder30 = false; // the allowance of mothers under 30
};

// `dio` of the month row: the stored value's first character ('N' when none), then the flags in
// their positions 2 to 8.
QString MonthFlagText(const QString& stored, const MonthFlagInput& flags);

} // namespace pagevalues
