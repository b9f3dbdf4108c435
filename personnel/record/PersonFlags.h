#pragma once

#include <QString>

// The flag string `dio` of a person row (zrk_kszt), decoded by position as the record shows it. A
// position the stored text does not reach reads as empty.
struct PersonFlags {
    bool guaranteedMinimum = false;     // 1: "1" = "Garantált bérminimum", else "Minimál bér"
    QString assessmentChoice;           // 2: shown as it is
    bool noEmployerAssessment = false;  // 3: 'I'
    int adHocFamilyChoice = 0;          // 4: "0", "1" or "2"; anything else 0
    bool transferee = false;            // 4: 'I' (the "Átlépő ki/be" mark)
    QString rehab;                      // 5: shown as it is
    bool usesTimeFrame = false;         // 7: 'I'
    bool employmentRelationship = true; // 8: anything but 'N'
    bool fixedTerm = true;              // 9: anything but 'N'

    static PersonFlags decode(const QString& dio);

    QString timeFrameCaption() const;    // "Időkeretet használ" / "Időkeretet nem használ"
    QString relationshipCaption() const; // "Foglalkozási viszonyt (nem) eredményező jogv."
    QString fixedTermCaption() const;    // "Határozott/Határozatlan időre szóló szerződés"
};

// The flag string `dio` of the person's month row (zrk_kszt2); a missing row or null reads as "N".
struct MonthFlags {
    bool kata = false;           // 2
    bool fourChildren = false;   // 3
    bool noMinimumBase = false;  // 6
    bool under25 = false;        // 7
    bool mothersUnder30 = false; // 8

    static MonthFlags decode(const QString& dio);
};

// The person's `dio` after "Átlépő ki/be": null reads as "___I"; position 4 switches between 'I'
// and 'N' (anything but 'I' becomes 'I'); the first three positions stay, padded with '_' to three;
// positions 5 onward stay as stored.
QString ToggledTransferFlag(const QString& dio, bool isNull);
