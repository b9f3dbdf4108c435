/*
 * Describes the program parameters in one static table and answers questions about it: which pages
 * and tabs exist, what a key's field looks like and which keys a page saves. The table is written
 * with plain C strings and converted once, on first use, into the shared list that parameter()
 * searches. The save order is kept separately in savedKeys(), so a new parameter needs an entry in
 * both places. The last functions turn stored texts into values that can be shown, with a fallback
 * for anything unexpected.
 */
#include "reference/settings/ProgramParameters.h"

#include <stdexcept>

namespace programparameters {

namespace {

// The raw form of a Parameter, with C strings so that the table stays compact. The rows are filled
// by position, so the order of the members here must match every row below.
struct Row {
    const char* key;
    // One of the page constants below, which is also the index in pageNames().
    int page;
    // Empty on pages for which tabNames() returns no tabs; otherwise one of the tab constants.
    const char* tab;
    // May be empty: PWLI_SZULINAP_SZOVEG and PWLI_UZENET_SZOVEG have no caption and stand directly
    // behind the yes/no row they go with.
    const char* caption;
    // For keys starting with PW_TP_JT_ the text given here is replaced in parameters().
    const char* hint;
    Input input;
    // "C" or "N". It does not follow from the input kind: PWAUTOTTOL and PWLI_BANK_P_FELADO both
    // take digits, but the first is "N" and the second "C".
    const char* type;
    int length;
    // Independent of length: PWLI_UZENET_SZOVEG has length 45 and maxLength 120. It is 0 in the
    // Check, Format and CodePage rows and in some free-text rows too.
    int maxLength;
    bool upper;
};

// These numbers are positions in pageNames() and the cases of tabNames() and savedKeys().
// Inserting a page in the middle means renumbering here and moving its name to the same position.
constexpr int pagePerson = 0, pageLists = 1, pageClosing = 2, pageTax2009 = 3, pageAllocation = 4,
              pageReceive = 5, pageFirms = 6, pagePayroll = 7;

// The tab captions are shared by the rows and by tabNames(), so a row's tab always matches the
// caption of its tab exactly. They contain accented letters and must be converted with fromUtf8.
const char* const slip = "Egyéni elsz lap";
const char* const monthly = "Havi összesítő";
const char* const bank = "Banki utalás";
const char* const anyk = "ÁNYK-nak";
const char* const card = "Bérkarton";
const char* const yearly = "Éves adatszolg";
const char* const r08 = "08-as feladás";
const char* const leaver = "Kilépő adatlap";
const char* const monthClose = "Hónapzárás";
const char* const student = "Diák foglalkoztatás";
const char* const debug = "Hibakeresés";
const char* const shared = "Közös jogcím törzs";
const char* const copy = "Állomány másolása tesztpéldányba";
const char* const calc = "Bérszámfejtés";
const char* const sick = "Táppénz számfejtés";
// Shared by the row of the Budapest Bank file and the seven rows of the ÁNYK tab.
const char* const folderHint = "Például C:\\ANYK\\mentesek\\ (szóköz nem lehet benne)";
const char* const lumivarHint = "A hónapzárással együtt fut";

// The time-data codes of the pay slip's check boxes, in the order of the boxes.
const std::pair<const char*, const char*> slipTimeCodes[] = {
    {"10", "Ledolgozott"},
    {"11", "Szabadságok"},
    {"19", "Nem fizetett szabadság"},
    {"21", "Betegszabadság"},
    {"22", "Táppénz"},
    {"24", "THGY"},
    {"25", "GYED"},
    {"26", "GYES"},
    {"31", "Fizetett ünnep"},
    {"35", "CSED"},
    {"42", "Nem fizetett igazolt távollét"},
    {"43", "Nem igazolt távollét"},
    {"45", "Gyerek ápolási táppénz"},
    {"61", "Túlóra"},
    {"71", "Műszakpótlék"},
};

// Assembles the table in three steps: the person page with the first pay slip rows, the generated
// check boxes of the time-data codes, then all the rest. The order of the result is the order of
// parameters(). It is meant to run once, from the initialiser there, because each run adds its
// generated keys to a static list.
QList<Row> rows()
{
    using I = Input;
    QList<Row> r{
        {"PWAUTOT", pagePerson, "", "Autómata sorszám", "", I::Auto, "C", 1, 1, true},
        {"PWAUTOTTOL", pagePerson, "", "Kezdete", "", I::Digits, "N", 6, 6, false},

        {"PWLI_IDOSZAZ", pageLists, slip, "Túlóra, műszakpótlék megnevezése az óraszám után", "", I::YesNo,
         "C", 1, 1, false},
        {"PWLI_EGYSZAZ", pageLists, slip, "Időadat megnevezése az óraszám után", "", I::YesNo, "C", 1, 1,
         false},
        {"PWLI_ELSZCA", pageLists, slip, "Dolgozó átvételi aláírása a lapon:", "", I::YesNo, "C", 1, 1,
         false},
        {"PWLI_ELSZCA_CEG", pageLists, slip, "Cég hiteles aláírása a lapon:", "", I::YesNo, "C", 1, 1, false},
        {"PWLI_ELSZCA_ALUL", pageLists, slip, "Az aláírások a lap alján vannak:",
         "I a lap alján vannak az aláírások, N középen az kifizetendő alatt vannak az aláírások", I::YesNo,
         "C", 1, 1, false},
        {"PWLI_SZABI", pageLists, slip, "Szabadságadatok feltüntetése a lapon:", "", I::YesNo, "C", 1, 1,
         false},
        {"PWLI_SZABI_MARAD", pageLists, slip, "Megmaradt szabadságadatok feltüntetése :", "", I::YesNo, "C",
         1, 1, false},
        {"PWLI_ELOZOHAVI", pageLists, slip, "Előző havi teljesített kötelezettségek (nem kötelező) :", "",
         I::YesNo, "C", 1, 1, false},
        {"PWLI_SZULINAP", pageLists, slip, "Láblécben születésnapi köszöntő szöveg:", "", I::YesNo, "C", 1, 1,
         false},
        {"PWLI_SZULINAP_SZOVEG", pageLists, slip, "",
         "Abban a hónapban kerül kiírásra amikor a születésnapja van", I::Free, "C", 80, 80, false},
        {"PWLI_UZENET", pageLists, slip, "Láblécben fontos üzenet :",
         "Fontos üzenetet küldhet a dolgozóknak itt", I::YesNo, "C", 1, 1, false},
        {"PWLI_UZENET_SZOVEG", pageLists, slip, "",
         "Fontos üzenetet küldhet a dolgozóknak itt  (max 120 karakter)", I::Free, "C", 45, 120, false},
        {"PWLI_0_KIFIZETENDO", pageLists, slip, "0Ft kifizetendő esetén a Kifizetendő szöveg elmarad", "",
         I::YesNo, "C", 1, 1, false},
        {"PWLI_NULLA_LEV", pageLists, slip, "0 Ft értékű levonások a listára kerülnek ", "", I::YesNo, "C", 1,
         1, false},
        {"PWLI_0_OSSZEG_KIIR", pageLists, slip, "0Ft esetén a sor kiírásra kerül ", "", I::YesNo, "C", 1, 1,
         false},
    };
    // One check box row per code: "10" gives the key PWLI_IDO_10 with the caption "Ledolgozott". A
    // code added to slipTimeCodes also has to go into the code list in savedKeys(), which has its
    // own order.
    for (const auto& [code, name] : slipTimeCodes) {
        static QList<QByteArray> keys; // the keys live as long as the rows that point at them
        // When the list grows, the QByteArray objects may move but their character buffers do not,
        // so the pointers taken for earlier rows stay valid.
        keys << QByteArray("PWLI_IDO_") + code;
        r.append(Row{keys.last().constData(), pageLists, slip, name, "", I::Check, "C", 1, 0, false});
    }
    // Appended after the loop so that the check boxes stay together with the other pay slip rows,
    // ahead of the monthly summary.
    r << QList<Row>{
        {"PWLI_HAVI_SZEMELYRE", pageLists, monthly, "Az összesítő szűrhető legyen dolgozó törzsszámra is", "",
         I::YesNo, "C", 1, 1, false},
        {"PWLI_HAVI_SZLASZAMOK", pageLists, monthly, "A jogcímek főkönyvi számai is szerepeljenek?", "",
         I::YesNo, "C", 1, 1, false},
        {"PWLI_HAVI_KIVA", pageLists, monthly, "A KIVA értékek szerepeljenek-e a listán?", "", I::YesNo, "C",
         1, 1, false},
        {"PWSZOCHO_TURES", pageLists, monthly, "Hány Ft hiányáig számoljon mégis SZOCHO jóváírást ?", "",
         I::Digits, "N", 6, 6, false},
        {"PWSZOCHO_TURES_KEZD", pageLists, monthly,
         "2012 hányadik hónapjától vegye figyelembe a program a beállított tűrést?", "", I::Digits, "N", 2, 1,
         false},

        {"PWLI_BANK_FAJLFORMA", pageLists, bank, "Az utalási fájl formátuma :", "", I::Format, "C", 1, 0,
         false},
        {"PWLI_BANK_JOGCIM", pageLists, bank, "Banki utaláskor jogcím  (ELL, MUN) :", "", I::Free, "C", 3, 3,
         true},
        {"PWLI_BANK_UZEMKOD", pageLists, bank, "Üzemkód kiegészítés Az UGIRO-s feladáskor", "", I::Free, "C",
         4, 4, true},
        {"PWLI_BANK_MEGJ_HO", pageLists, bank, "A megjegyzés tartalmazza az aktális hónapot :", "", I::YesNo,
         "C", 1, 1, false},
        {"PWLI_BANK_MEGJ_EV", pageLists, bank, "A megjegyzés tartalmazza az aktális évet :", "", I::YesNo,
         "C", 1, 1, false},
        {"PWLI_BANK_P_FELADO", pageLists, bank, "Postai utalás esetén feladó nyomtatása (1/0) :", "",
         I::Digits, "C", 1, 1, false},
        {"PWLI_BANK_P_BIZONYL", pageLists, bank, "Postai utalás esetén bizonylat típusa (81) :", "",
         I::Digits, "C", 2, 2, false},
        {"PWLI_BANK_P_FJEGYZEK", pageLists, bank, "Postai utalás esetén feladójegyzék  (1/0) :", "",
         I::Digits, "C", 1, 1, false},
        {"PWLI_BANK_P_FELADO_A", pageLists, bank, "Postai utalás esetén feladó azonosító :", "", I::Free, "C",
         8, 8, true},
        {"PWLI_BANK_KODKONVERZ", pageLists, bank, "Kódkonverzió", "", I::Check, "C", 1, 0, false},
        {"PWLI_BANK_KODLAP", pageLists, bank, "Az állomány legyen ", "", I::CodePage, "C", 4, 0, false},
        {"PWLI_BANK_BB_UGYFEL", pageLists, bank,
         "Terhelendő ügyfél neve, telephelye (32 karakter hosszan): ", "", I::Free, "C", 1, 32, true},
        {"PWLI_BANK_BB_ELOTAG", pageLists, bank,
         "Budapest Banknak készített kötegelt utalás fájl helye : + BB__ + év__ + főkifsz '.txt'", folderHint,
         I::Free, "C", 1, 0, false},
        {"PWLI_BANK_NAPJA", pageLists, bank, "A terhelés és jóváírás dátuma a mai nap   + … nap  ",
         "Lehetséges értékek : 0, 1, 2, 3, ...", I::Digits, "C", 1, 1, false},

        {"PW08_XML_ELOTAG", pageLists, anyk,
         "A 08-as adatszolgáltatást tartalmazó XML fájl neve :  + Év + hónap + '.xml'", folderHint, I::Free,
         "C", 30, 0, false},
        {"PW12_XML_ELOTAG", pageLists, anyk,
         "A 12-es adatszolgáltatást tartalmazó XML fájl neve :  + Év + hónap + '.xml'", folderHint, I::Free,
         "C", 30, 0, false},
        {"PW41_XML_ELOTAG", pageLists, anyk,
         "A T1041-es adatszolgáltatást tartalmazó XML fájl neve :  + Év + hónap + nap + dolgozó "
         "vezetékneve'.xml'",
         folderHint, I::Free, "C", 30, 0, false},
        {"PWKI_XML_ELOTAG", pageLists, anyk,
         "A kilépő adtalap adatait tartalmazó XML fájl neve : +'a dolgozó vezetékneve'.xml'", folderHint,
         I::Free, "C", 30, 0, false},
        {"PWSTATJEL_II", pageLists, anyk,
         "Egészségbiztosítási statisztikai jelentés II. lap  .txt fájl helye : + yyqq_ + nytszám + .txt",
         folderHint, I::Free, "C", 30, 0, false},
        {"PWSTATJEL_III", pageLists, anyk,
         "Egészségbiztosítási statisztikai jelentés III. lap  .txt fájl helye :", folderHint, I::Free, "C",
         30, 0, false},
        {"PWSTATJEL_CSED", pageLists, anyk,
         "CSED-t igénybevevőre von  adatállomány .txt fájl helye :", folderHint, I::Free, "C", 30, 0, false},

        {"PWLI_BAK_SZAB", pageLists, card, "A listán tételesen szerepeljen a szabadság : ", "", I::YesNo, "C",
         1, 1, false},
        {"PWLI_BAK_KIESO", pageLists, card, "A listán tételesen szerepeljen a kieső idő: ", "", I::YesNo, "C",
         1, 1, false},
        {"PWLI_BAK_SZERV", pageLists, card, "A listán szerepeljen szervezeti egység, kifizető hely : ", "",
         I::YesNo, "C", 1, 1, false},
        {"PWM30_SEPARATORJEL", pageLists, yearly, "M30-t tartalmazó fájlban a szeparátor jel : ", "", I::Free,
         "C", 1, 1, true},
        {"PWM30_HAVIADATKELL", pageLists, yearly, "M30-t tartalmazó fájlban dolgozott időszak kell-e : ", "",
         I::YesNo, "C", 1, 1, false},
        {"PWNY29_PELDANYSZAM", pageLists, yearly, "NY29/NY30-t két pléldányban kell nyomtatni :",
         "A 12NY29 nyomtatványtól választható (1 vagy 2)", I::Digits, "N", 2, 1, false},
        {"PWLI_08_2012_659", pageLists, r08,
         "Az 659-es sor a besorolási bért tartalmazza [ 1 ], vagy  a bruttóból számolja ki a program [ 2 ]",
         "", I::ReadOnly, "C", 1, 1, false},
        {"PWLI_08_2017_0102", pageLists, r08,
         "Gyakorlati képzésre vonatkozóan  (1708A-01-02)   1 fő tevékenységként;  2 nem fő tevékenységként;  "
         "3  "
         "gyakorlati tevékenységet nem folytat ",
         "", I::OneToThree, "C", 1, 1, false},
        {"PWLI_KILEP_TEL", pageLists, leaver, "Munkáltató neve alatt elérhetősége : ", "", I::Free, "C", 30,
         30, false},

        {"PWHOZARIDOT", pageClosing, monthClose, "Hónapzárás zárjon minden időadatot : ", "", I::YesNo, "C",
         1, 1, false},
        {"PWHOZAR_D3_D4", pageClosing, monthClose,
         "Az előkészítés során felvett jocím a 3. 4. dimenziót Örökölje/a Személytörzsből vegye : ",
         "Öröklés esetén : O ---  a a személytörzsből származzon : S", I::OS, "C", 1, 1, false},
        {"PWADO2009", pageTax2009, "", "Az 1-6 hó adókülönbözetét a leghamarabb adja vissza a program", "",
         I::YesNo, "C", 1, 1, false},
        {"PWADO2009OSZT", pageTax2009, "", "A duplán visszaadott adót elosztva kéri levonni: ", "", I::YesNo,
         "C", 1, 1, false},
        {"PWFELOAPA_ID", pageAllocation, "", "A járandóság sablonszámát a járulékai is öröklik : ", "",
         I::YesNo, "C", 1, 1, false},

        {"PWFELAD_DIAK_HONNAN", pageReceive, student, "A feladást tartalmazó adatbázis :", "", I::Free, "C",
         30, 30, false},
        {"PWFELAD_DIAK_HOVA", pageReceive, student, "A fogadó adatbázis :", "", I::Free, "C", 30, 30, false},
        {"PWDIAK_AUTOJOGCIM", pageReceive, student, "Fogadáskor jogcímek felvétele :", "", I::YesNo, "C", 1,
         1, false},
        {"PWDIAK_AUTOBANKSZAM", pageReceive, student, "Fogadáskor bankszámlaszám átvétele  :", "", I::YesNo,
         "C", 1, 1, false},
        {"PWDIAK_BER", pageReceive, student, "Bér jogcím :", "", I::Digits, "C", 4, 4, false},
        {"PWDIAK_RESZJEGY", pageReceive, student, "Részjegy jogcím :", "", I::Digits, "C", 4, 4, false},
        {"PWDIAK_UTALAS", pageReceive, student, "Átutalás jogcím :", "", I::Digits, "C", 4, 4, false},
        {"PWDIAK_KOLTSEGTER", pageReceive, student, "Költségtérítés : ", "", I::Digits, "C", 4, 4, false},
        {"PWDIAK_SZABMEGV", pageReceive, student, "Szabadság megváltása : ", "", I::Digits, "C", 4, 4, false},
        {"PWDIAK_ETKHOZZ", pageReceive, student, "Étkezési hozzájárulás : ", "", I::Digits, "C", 4, 4, false},
        {"PWDIAK_FEOR_DEF", pageReceive, student, "Default FEOR :", "", I::Digits, "C", 8, 8, false},
        {"PWDIAK_UTALASHOZ_TSZ", pageReceive, student, "Utaláshoz törzsszám kerül :",
         "A banki utalás összegét tartalmazó jogcímben a partner mezőbe a dologzó azonosítója kerüljön",
         I::YesNo, "C", 1, 1, false},
        {"PWDIAK_BEREK_TOLT", pageReceive, student, "Bérek átadása a Lumivar rendszerbe :", lumivarHint,
         I::YesNo, "C", 1, 4, false},
        {"PWDIAK_RESZJEGY_TOLT", pageReceive, student,
         "Levont részjegyek átadása a Lumivar rendszerbe :", lumivarHint, I::YesNo, "C", 1, 4, false},
        {"PWDIAK_HIBAKERESES", pageReceive, debug, "Fogadáskor hibakeresés bekapcsolva  :", "", I::YesNo, "C",
         1, 1, false},
        {"PWKOZOS_JOGCIMTORZS", pageReceive, shared, "Közös jogcím törzs használat:", "", I::YesNo, "C", 1, 1,
         false},
        {"PWTESZTBEMASOL_MIBOL", pageReceive, copy, "Éles állományt tartalmazó adatbázis :", "", I::Free, "C",
         30, 30, false},
        {"PWTESZTBEMASOL_MIBE", pageReceive, copy, "A fogadó adatbázis (Teszt példány) :", "", I::Free, "C",
         30, 30, false},

        {"PWCEGAUTOT", pageFirms, "", "Autómata sorszám", "", I::Auto, "C", 1, 1, true},
        {"PWCEGAUTOTTOL", pageFirms, "", "Kezdete", "", I::Digits, "N", 6, 6, false},

        {"PWSZF_ESETIBEADOKEDV", pagePayroll, calc,
         "Eseti számfejtés esetén adókedvezmények figyelembevétele : ",
         "Gyerekkedvezmény figyelembevétele eseti számfejtéskor I/N", I::YesNo, "C", 1, 1, false},
        {"PWIDO_TULORA_MUTAT", pagePayroll, calc,
         "Számfejtés/időadatok figyelje az éves  250 órás túlóra határt :  ", "", I::YesNo, "C", 1, 1, false},
        {"PWIDO_UNNEPNAP", pagePayroll, calc, "A Számfejtés az Ünnepet Munkanapnak vegye vagy Pihenő napnak:",
         "Munkanap (osztó nap , számol  rá bért) [M] / Pihenőnap [P] (nem osztó nap)", I::MP, "C", 1, 1,
         false},
        {"PW_TP_JT_BETSZAB", pagePayroll, sick, "Betegszabadság jogcím(ek) :", "", I::Free, "C", 1, 0, false},
        {"PW_TP_JT_TAPPENZ", pagePayroll, sick, "Táppénz jogcím(ek) : ", "", I::Free, "C", 1, 0, false},
        {"PW_TP_JT_BALESETI", pagePayroll, sick, "Munkabaleset táppénz jogcím(ek) : ", "", I::Free, "C", 1, 0,
         false},
        {"PW_TP_JT_CSED", pagePayroll, sick, "CSED jogcím(ek) : ", "", I::Free, "C", 1, 0, false},
        {"PW_TP_JT_UTI", pagePayroll, sick, "Üzemi úti baleset  jogcím(ek) : ", "", I::Free, "C", 1, 0,
         false},
        {"PW_TP_JT_FOGLALK", pagePayroll, sick, "Foglalkozási megbetegedés  jogcím(ek) : ", "", I::Free, "C",
         1, 0, false},
    };
    return r;
}

} // namespace

// Indexed by the page constants: position 0 is pagePerson and position 7 is pagePayroll.
const QStringList& pageNames()
{
    static const QStringList names{QStringLiteral("Személytörzs"), QStringLiteral("Listák"),
                                   QStringLiteral("Zárások"),      QStringLiteral("2009 1-6 hó adó"),
                                   QStringLiteral("Bérfelosztás"), QStringLiteral("Fogadás"),
                                   QStringLiteral("Cégtörzs"),     QStringLiteral("Számfejtés")};
    return names;
}

// Gives the captions in tab order. A page without tabs, and equally a page number out of range,
// gets an empty list.
QStringList tabNames(int page)
{
    switch (page) {
    case pageLists:
        // "Adónemek" is written out here because no parameter row belongs to that tab; the other
        // eight captions are the constants that the rows use.
        return {QString::fromUtf8(slip), QString::fromUtf8(monthly), QString::fromUtf8(bank),
                QString::fromUtf8(anyk), QString::fromUtf8(card),    QString::fromUtf8(yearly),
                QString::fromUtf8(r08),  QString::fromUtf8(leaver),  QStringLiteral("Adónemek")};
    case pageClosing:
        return {QString::fromUtf8(monthClose)};
    case pageReceive:
        // "Teljesítésadatok" likewise has no parameter rows, so looking for its tab among
        // parameters() finds nothing.
        return {QString::fromUtf8(student), QString::fromUtf8(debug), QString::fromUtf8(shared),
                QString::fromUtf8(copy), QStringLiteral("Teljesítésadatok")};
    case pagePayroll:
        return {QString::fromUtf8(calc), QString::fromUtf8(sick)};
    default:
        return {};
    }
}

// Converts the raw rows on the first call and returns the same list from then on. Nothing changes
// the list later, which is what lets parameter() hand out references into it.
const QList<Parameter>& parameters()
{
    // The lambda runs once, while the static is initialised; the language makes other threads that
    // arrive meanwhile wait for it.
    static const QList<Parameter> list = [] {
        QList<Parameter> out;
        // The temporary list from rows() lives until the loop ends, and the strings are copied
        // into QStrings, so no Parameter points back into the raw table.
        for (const Row& row : rows()) {
            QString hint = QString::fromUtf8(row.hint);
            // The six sick-pay rows of pay element codes share one hint, payElementListHint, and
            // leave their own hint empty in the table. The prefix decides, so a new PW_TP_JT_ key
            // gets the same hint and any text in its row is dropped.
            if (QByteArray(row.key).startsWith("PW_TP_JT_"))
                hint = payElementListHint;
            // Keys and types are plain ASCII, for which fromLatin1 is enough; tab, caption and
            // hint hold accented letters and need fromUtf8.
            out.append(Parameter{QString::fromLatin1(row.key), row.page, QString::fromUtf8(row.tab),
                                 QString::fromUtf8(row.caption), hint, row.input,
                                 QString::fromLatin1(row.type), row.length, row.maxLength, row.upper});
        }
        return out;
    }();
    return list;
}

// Finds a key regardless of case, so "pwautot" gives the PWAUTOT entry. The key is not trimmed,
// and one that is not in the table throws instead of returning an empty entry, so callers must
// pass keys from the table or catch the exception.
const Parameter& parameter(const QString& key)
{
    // The loop variable has to be a reference: it is returned, and a copy would be gone once the
    // function ends.
    for (const Parameter& p : parameters()) {
        if (p.key.compare(key, Qt::CaseInsensitive) == 0)
            return p;
    }
    throw std::out_of_range("unknown program parameter " + key.toStdString());
}

// Lists a page's keys in the order of saving, which differs from the order of the table: on the
// lists page the bank keys come first, while the table starts with the pay slip. Each page names
// the same keys as its table rows, so a parameter added to the table alone would be missing here.
// An unknown page gives an empty list.
QStringList savedKeys(int page)
{
    // Cuts at every single blank. Where a literal continues on the next line, the piece before
    // must end in a blank, or two keys would merge into one; a doubled blank would produce an
    // empty key.
    const auto split = [](const char* keys) { return QString::fromLatin1(keys).split(QLatin1Char(' ')); };
    switch (page) {
    case pagePerson:
        return split("PWAUTOT PWAUTOTTOL");
    case pageLists: {
        // Held in a variable because the lists page is put together in three parts: the named
        // keys, the time-data check boxes and the two keys of the 08 tab.
        QStringList keys = split(
            "PWLI_BANK_FAJLFORMA PWLI_BANK_JOGCIM PWLI_BANK_UZEMKOD PWLI_BANK_MEGJ_HO PWLI_BANK_MEGJ_EV "
            "PWLI_BANK_P_FELADO_A PWLI_BANK_P_FELADO PWLI_BANK_P_BIZONYL PWLI_BANK_P_FJEGYZEK "
            "PWLI_BANK_BB_UGYFEL "
            "PWLI_BANK_BB_ELOTAG PWLI_BANK_NAPJA PWLI_IDOSZAZ PWLI_EGYSZAZ PWLI_ELSZCA PWLI_ELSZCA_CEG "
            "PWLI_ELSZCA_ALUL PWLI_SZABI PWLI_SZABI_MARAD PWLI_NULLA_LEV PWLI_0_KIFIZETENDO "
            "PWLI_0_OSSZEG_KIIR "
            "PWLI_ELOZOHAVI PWLI_SZULINAP PWLI_SZULINAP_SZOVEG PWLI_UZENET PWLI_UZENET_SZOVEG "
            "PWLI_HAVI_SZEMELYRE "
            "PWLI_HAVI_KIVA PWLI_HAVI_SZLASZAMOK PW08_XML_ELOTAG PW12_XML_ELOTAG PW41_XML_ELOTAG "
            "PWSTATJEL_II "
            "PWSTATJEL_III PWSTATJEL_CSED PWKI_XML_ELOTAG PWLI_BAK_SZAB PWLI_BAK_KIESO PWLI_BAK_SZERV "
            "PWM30_SEPARATORJEL PWM30_HAVIADATKELL PWLI_KILEP_TEL PWSZOCHO_TURES PWSZOCHO_TURES_KEZD "
            "PWNY29_PELDANYSZAM PWLI_BANK_KODLAP PWLI_BANK_KODKONVERZ");
        // The same fifteen codes as in slipTimeCodes, in a different order: 42, 43 and 45 follow
        // directly after 10. Each becomes a key such as PWLI_IDO_42.
        for (const char* code :
             {"10", "42", "43", "45", "11", "19", "21", "22", "24", "25", "26", "31", "35", "61", "71"})
            keys << QStringLiteral("PWLI_IDO_") + QString::fromLatin1(code);
        // Appended last, after the generated keys, so these two are also the last of the page to
        // be saved.
        keys << split("PWLI_08_2012_659 PWLI_08_2017_0102");
        return keys;
    }
    case pageClosing:
        return split("PWHOZARIDOT PWHOZAR_D3_D4");
    case pageTax2009:
        return split("PWADO2009 PWADO2009OSZT");
    case pageAllocation:
        return split("PWFELOAPA_ID");
    case pageReceive:
        // Covers all the tabs of the page that have parameters; the tab plays no part in the
        // grouping, only the page does.
        return split(
            "PWFELAD_DIAK_HONNAN PWFELAD_DIAK_HOVA PWDIAK_AUTOBANKSZAM PWDIAK_AUTOJOGCIM PWDIAK_BER "
            "PWDIAK_RESZJEGY PWDIAK_UTALAS PWDIAK_BEREK_TOLT PWDIAK_RESZJEGY_TOLT PWDIAK_KOLTSEGTER "
            "PWDIAK_ETKHOZZ PWDIAK_SZABMEGV PWKOZOS_JOGCIMTORZS PWDIAK_FEOR_DEF PWDIAK_UTALASHOZ_TSZ "
            "PWDIAK_HIBAKERESES PWTESZTBEMASOL_MIBOL PWTESZTBEMASOL_MIBE");
    case pageFirms:
        return split("PWCEGAUTOT PWCEGAUTOTTOL");
    case pagePayroll:
        return split(
            "PWSZF_ESETIBEADOKEDV PWIDO_TULORA_MUTAT PWIDO_UNNEPNAP PW_TP_JT_BALESETI PW_TP_JT_BETSZAB "
            "PW_TP_JT_CSED PW_TP_JT_FOGLALK PW_TP_JT_TAPPENZ PW_TP_JT_UTI");
    default:
        return {};
    }
}

// A name's position is the number that formatIndex() reads from the stored text. A new format
// therefore belongs at the end, since inserting one earlier would give stored numbers another
// meaning.
const QStringList& formatNames()
{
    static const QStringList names{QStringLiteral("OTP formátuma (régi)"), QStringLiteral("UGIRO (alapeset)"),
                                   QStringLiteral("EDIFACT PAYORD"), QStringLiteral("Postai megbízás"),
                                   QStringLiteral("Budapest Bank kötegelt")};
    return names;
}

// Turns the stored text into a position that is always valid for formatNames(). " 3 " gives 3, the
// postal order; an empty text, "x", "-1" and "5" all give 0, the first entry.
int formatIndex(const QString& stored)
{
    bool ok = false;
    const int index = stored.trimmed().toInt(&ok);
    // The ok flag covers text that is not a number, and the two comparisons cover numbers outside
    // the list. The upper bound follows the list's size, so an added format is accepted without a
    // change here.
    return ok && index >= 0 && index < formatNames().size() ? index : 0;
}

// Only an exact "I" counts as on. An empty text, "i" or "I" with a blank beside it is shown as
// "N", because nothing is trimmed or capitalised first.
QString autoNumberingShown(const QString& stored)
{
    return stored == QStringLiteral("I") ? stored : QStringLiteral("N");
}

// Knows two code pages: exactly "852" is kept, and anything else, an empty text included, becomes
// "1250".
QString codePage(const QString& stored)
{
    return stored == QStringLiteral("852") ? stored : QStringLiteral("1250");
}

} // namespace programparameters
