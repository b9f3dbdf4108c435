/*
 * Supplies the Hungarian box captions for a payroll year and the fixed list of time codes, and
 * writes two of the positional strings that the boxes stand for. The captions start from one
 * default map, which later steps overwrite by year. The time codes are built once and shared, so
 * timeFactors marks exactly the codes that timeCodes lists. Codes and positions count from 1 while
 * QString indexes from 0, hence the "code - 1" in both string functions.
 */
#include "reference/payelements/PayElementCaptions.h"

#include "reference/payelements/PayElementFlags.h"

namespace paycaptions {

QMap<int, BoxCaption> dioBoxes(const QString& payrollYear)
{
    // Defaults for every year; positions 18 and 19 have no box. The texts of 9, 11 and 24 are
    // replaced in the year chain or repeated there, while 12 keeps "27% EÜH" until 2017 and 10
    // keeps its text throughout.
    QMap<int, BoxCaption> boxes{
        {2, {QStringLiteral("Egészségbiztosítási járulék")}},
        {3, {QStringLiteral("Nyugdíjbiztosítási járulék")}},
        {4, {QStringLiteral("Magánnyugdíjpénztári tagdíj")}},
        {5, {QStringLiteral("Munkavállalói munkaerőpiaci járulék")}},
        {6, {QStringLiteral("TB EB köt járulék"), false}},
        {7, {QStringLiteral("TB NYköteles járulék")}},
        {8, {QStringLiteral("Társadalombiztosítási járulék")}},
        {9, {QStringLiteral("27% EÜH")}},
        {10, {QStringLiteral("Szakképzési hozzájárulás")}},
        {11, {QStringLiteral("27% EÜH")}},
        {12, {QStringLiteral("27% EÜH")}},
        {13, {QStringLiteral("Pénzbeli egészségbizt járulék (3%)")}},
        {14, {QStringLiteral("TB EB köt járulék (pénzbeli)"), false}},
        {15, {QStringLiteral("Kifizetendőbe")}},
        {16, {QStringLiteral("Átlagba")}},
        {17, {QStringLiteral("Távolléti díjba")}},
        {20, {QStringLiteral("Tételes feladás")}},
        {21, {QStringLiteral("Bérfelosztásban felosztandó")}},
        {22, {QStringLiteral("Főkönyvi könyvelési feladásba kerül")}},
        {23, {QStringLiteral("25%-os adóalapba számít")}},
        {24, {QStringLiteral("Béren kívüli juttatás  (x1,19)")}},
        {25, {QStringLiteral("KIVA ")}},
        {26, {QStringLiteral("1,18 * 13% SZOCHO"), false}},
        {27, {QStringLiteral("Béren kívüli juttatás adója")}},
        {28, {QStringLiteral("13% SZOCHO (Béren kívüli ...)"), false}},
        {29, {QStringLiteral("KIVA  (Béren kívüli ...)"), false}},
    };
    // Text order equals number order only while years have four digits: "2011" sorts before
    // "2012", and so does an empty text.
    const auto before = [&payrollYear](const char* year) {
        return payrollYear.compare(QLatin1String(year)) < 0;
    };
    // QMap's operator[] inserts a missing key, so a position passed here must already be in the
    // map, or an extra visible box would appear.
    const auto set = [&boxes](int position, const QString& text) { boxes[position].text = text; };
    const QString x119 = QStringLiteral("Béren kívüli juttatás  (x1,19)");
    const QString x118 = QStringLiteral("Béren kívüli juttatás  (x1,18)");
    // The branches run from the oldest year up, and each relies on the ones before it having taken
    // the earlier years. So before("2017") means 2013 to 2016 here: "2015" gets "1,19 * 14% EÜH"
    // at 9 and leaves 12 alone.
    if (before("2012")) {
        set(24, x119);
    } else if (payrollYear == QLatin1String("2012")) {
        set(9, QStringLiteral("1,19 * 10% EÜH"));
        set(11, QStringLiteral("1,19 * 27% EÜH"));
        set(24, x119);
    } else if (before("2017")) {
        set(9, QStringLiteral("1,19 * 14% EÜH"));
        set(11, QStringLiteral("1,19 * 27% EÜH"));
        set(24, x119);
    } else if (payrollYear == QLatin1String("2017")) {
        set(9, QStringLiteral("1,18 * 14% EÜH"));
        set(11, QStringLiteral("1,18 * 22% EÜH"));
        set(12, QStringLiteral("22% EÜH"));
        set(24, x118);
    } else {
        set(9, QStringLiteral("1,18 * 14% EÜH"));
        set(11, QStringLiteral("1,18 * 19.5% EÜH"));
        set(12, QStringLiteral("19.5% EÜH"));
        set(24, x118);
    }
    // Stands apart from the chain because its boundary, 2013, cuts across the caption groups
    // above.
    if (!before("2013"))
        set(7, QStringLiteral("SZOCHO adó (Bér után)"));
    // From 2019 on, boxes 9, 11, 12 and 23 give way to 26, 28 and 29; 27 is visible in earlier
    // years too. Hidden boxes stay in the map with their texts, so callers must look at visible
    // and not at whether the key exists.
    if (!before("2019")) {
        for (int position : {9, 11, 12, 23})
            boxes[position].visible = false;
        for (int position : {26, 27, 28, 29})
            boxes[position].visible = true;
    }
    return boxes;
}

const QList<TimeCode>& timeCodes()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<TimeCode> codes = [] {
        QList<TimeCode> list{
            {10, QStringLiteral("Ledolgozott")},
            {11, QStringLiteral("Alapszabadság")},
            {12, QStringLiteral("Előző évről áthozott szabadság")},
            {13, QStringLiteral("Tanulmányi szabadság")},
            {14, QStringLiteral("Gyermek után járó szabadság")},
            {15, QStringLiteral("Vezetői pótszabadság")},
            {16, QStringLiteral("Egyéb szabadaság")},
            {17, QStringLiteral("Apanap")},
            {18, QStringLiteral("Rendkívüli szabadság")},
            {19, QStringLiteral("Nem fizetett szabadság")},
            {21, QStringLiteral("Betegszabadság")},
            {22, QStringLiteral("Táppénz")},
            {23, QStringLiteral("Baleseti táppénz")},
            {24, QStringLiteral("Terhességi gyermekágyi segély")},
            {25, QStringLiteral("GYED")},
            {26, QStringLiteral("Gyermekgondozási segély")},
            {27, QStringLiteral("Ápolási díj")},
            {28, QStringLiteral("Gyermeknevelési támogatás")},
            {31, QStringLiteral("Fizetett ünnep")},
            {32, QStringLiteral("Ünnep")},
            {35, QStringLiteral("CSED")},
            {41, QStringLiteral("Fizetett igazolt távollét")},
            {42, QStringLiteral("Nem fizetett igazolt távollét")},
            {43, QStringLiteral("Nem igazolt távollét")},
            {51, QStringLiteral("Felmentés")},
            {52, QStringLiteral("Állásidő")},
            {53, QStringLiteral("Készenlét")},
            {56, QStringLiteral("Állásidő II.")},
        };
        // Gives 61 to 68, and the next loop 71 to 78; appending them here, before 79, keeps the
        // list in code order.
        for (int i = 1; i <= 8; ++i)
            list.append({60 + i, QStringLiteral("Túlóra %1").arg(i)});
        for (int i = 1; i <= 8; ++i)
            list.append({70 + i, QStringLiteral("Műszakpótlék %1").arg(i)});
        list.append({79, QStringLiteral("Műszakpótlék távolléti díjhoz")});
        list.append({81, QStringLiteral("Végkielégítés")});
        list.append({82, QStringLiteral("Szabadságmegváltás")});
        list.append({83, QStringLiteral("Sorkatona")});
        list.append({84, QStringLiteral("Fogva tartott")});
        list.append({89, QStringLiteral("Szerződés szerint biztosított idő")});
        list.append({91, QStringLiteral("Egyéb 1")});
        list.append({92, QStringLiteral("Egyéb 2")});
        list.append({93, QStringLiteral("Egyéb 3")});
        return list;
    }();
    return codes;
}

QString timeFactors(const QList<int>& checked)
{
    // Positions without a time code keep '_'. Each listed code must lie between 1 and 100 to index
    // this string; the highest now is 93.
    QString result(payflags::timeFactorLength, QLatin1Char('_'));
    // Walks the known codes and not the ticked ones, so a number in checked that is no time code
    // is ignored. With only 10 ticked, index 9 becomes 'I' and the other listed codes get 'N'.
    for (const TimeCode& code : timeCodes())
        result[code.code - 1] = checked.contains(code.code) ? QLatin1Char('I') : QLatin1Char('N');
    return result;
}

bool toggleBaseElement(QString& working, int code)
{
    // Keeps the index below inside the string; an empty string refuses every code.
    if (code < 1 || code > working.size())
        return false;
    // A '_' turns into 'I' on the first flip and then alternates with 'N'; it never comes back.
    working[code - 1] = working.at(code - 1) == QLatin1Char('I') ? QLatin1Char('N') : QLatin1Char('I');
    return true;
}

} // namespace paycaptions
