/*
 * Holds the fixed table of tax types and derives the settings keys of each from its codes. A
 * helper builds each entry from the code shown, the code used in the keys and the way its account
 * and name are stored. The finished list is created once and shared by reference, and its order is
 * significant because other code pairs values with it by position.
 */
#include "closing/transfer/TaxTypes.h"

namespace transfer {

namespace {

// Names the two ways of storing a setting, so the table reads clearly; they end up as the
// accountInserts and nameInserts flags.
enum Store { Update = 0, Insert = 1 };

// Account and name keys use keyCode, while the include key uses the code shown. Code "291" with
// keyCode "125" gives PWE125, PWE125_N and PWE291_KELL.
TaxTypeRow row(const char* code, const char* label, const char* keyCode, const char* labelName, Store account,
               Store name, bool labelFromName, bool dimmed = false)
{
    // Codes are plain ASCII, so Latin-1 conversion is enough; the labels hold accented letters and
    // are read as UTF-8 below.
    const QString shown = QString::fromLatin1(code);
    const QString key = QStringLiteral("PWE") + QString::fromLatin1(keyCode);
    // The values are matched to the struct's fields by position, so a field added or moved in
    // TaxTypeRow must be added or moved here as well.
    return TaxTypeRow{shown,
                      QString::fromUtf8(label),
                      key,
                      key + QStringLiteral("_N"),
                      QStringLiteral("PWE") + shown + QStringLiteral("_KELL"),
                      QString::fromLatin1(labelName),
                      account == Insert,
                      name == Insert,
                      labelFromName,
                      dimmed};
}

} // namespace

const QList<TaxTypeRow>& TaxTypeRows()
{
    // The order is not by code (289 stands before 239) and must not be sorted: saveAccounts and
    // saveNames match their lists to it by index. A new tax type therefore also shifts the entries
    // those lists must supply.
    static const QList<TaxTypeRow> rows{
        row("103", "Személyi jövedelemadó ", "103", "Label10", Update, Update, true),
        row("115", "Egyszerűsített vállalkozói adó", "115", "Label12", Update, Update, true),
        row("124", "Egészségbiztosítási Alapot megillető bevételek", "124", "Label8", Update, Update, true),
        row("145", "Munkavállalói járulék", "145", "Label11", Update, Update, true, true),
        row("149", "Munkáltatói táppénz hozzájárulás", "149", "Label13", Update, Update, true),
        row("152", "Egészségügyi hozzájárulás", "152", "Label14", Update, Update, true),
        row("182", "Szakképzési hozzájárulás", "182", "Label15", Update, Update, true),
        row("185", "Vállalkozói járulék", "185", "Label16", Update, Update, true),
        row("186", "START-kártya kedvezményes járulékbefizetések", "186", "Label21", Update, Update, true),
        row("187", "Korkedvezmény-biztosítási járulék", "187", "Label4", Update, Update, false),
        row("190", "Kifizetőt terhelő ekho beszedési számla", "190", "Label30", Insert, Insert, false),
        row("191", "Magánszemélyt terhelő ekho beszedési számla", "191", "Label32", Insert, Insert, false),
        row("193", "Nyugdíjast terhelő ekho beszedési számla", "193", "Label35", Insert, Insert, false),
        row("289", "NAV Kisvállalati adó bevételi számla", "289", "Label22", Update, Insert, true),
        row("239", "Egyszerűsített foglalkoztatásból", "239", "Label24", Insert, Insert, false),
        row("241", "Cégautó bevételi számla", "241", "Label6", Update, Update, false),
        row("258", "Szociális hozzájárulási adó", "258", "Label28", Insert, Insert, false),
        row("290", "Személyi jövedelemadó", "290", "Label7", Insert, Insert, true),
        row("291", "Nyugdíjbiztosítási Alapot megillető bevételek", "125", "Label9", Update, Update, true),
        row("293", "Egészségbiztosítási és munkaerő-piaci beszedési szla", "188", "Label5", Update, Update,
            false),
        row("406", "NAV Társadalombiztosítási járulék ", "406", "Label39", Insert, Insert, false),
        row("407", "Biztosítottaktól levont társadalombiztosítási járulék ", "407", "Label43", Insert, Insert,
            false),
        row("408", "NAV Egészségügyi szolgáltatási járulék ", "408", "Label45", Insert, Insert, false),
    };
    return rows;
}

} // namespace transfer
