#pragma once

#include <QString>

// The positional flag strings `dio` of a person row (zrk_kszt) and of its month row (zrk_kszt2) as the
// record's immediate flag updates and the other-data save write them. Positions count from 1.
namespace flagstrings {

// Position 4 (the family allowance in the ad hoc payroll: "0", "1", "2") set, every other position
// kept; a null string becomes "___" + the digit, a string shorter than three is padded with '_'.
QString withAdHocFamilyChoice(const QString& stored, bool isNull, int choice);

// Position 9 (fixed-term contract): the stored string padded with blanks and cut to eight characters,
// then 'I' (ticked) or 'N'.
QString withFixedTerm(const QString& stored, bool fixedTerm);

// The controls that positions 1 to 8 of the person's string come from on the other-data page.
struct PersonFlagInput {
    bool guaranteedMinimum = false;  // 1: "1", else "0"
    QString assessmentChoice;        // 2: "I" or "N"; "N" when empty
    bool employerAssessment = false; // 3: 'I'
    int adHocFamilyChoice = 0;       // 4: "0", "1", "2"
    bool rehab = false;              // 5: 'I'
    bool usesTimeFrame = false;      // 7: 'I'
    bool relationship = false;       // 8: 'I'
};

// Positions 1 to 8 from the controls, position 6 (the working-time frame's mark, which no control of
// the page shows) kept as stored ('_' when the stored string does not reach it), positions from 9 on
// kept as stored.
QString otherDataPersonFlags(const QString& stored, const PersonFlagInput& input);

struct MonthFlagInput {
    bool kata = false;           // 2
    bool fourChildren = false;   // 3
    int adHocFamilyChoice = 0;   // 4
    bool rehab = false;          // 5
    bool noMinimumBase = false;  // 6
    bool under25 = false;        // 7
    bool mothersUnder30 = false; // 8
};

// The month row's eight positions: position 1 as stored ("N" when the row has no string), then the
// controls.
QString otherDataMonthFlags(const QString& stored, const MonthFlagInput& input);

} // namespace flagstrings
