/*
 * Spreads one wide line over three rows of the same person and month: a small zrk_havi row for
 * 2008, the full zrk_havi row for 2009 and a zrk_kszt2 row for 2009. The field lists say which
 * columns of the line go where, and importLine adds the keys and constants. Most unreadable fields
 * throw out of importLine, but a failure in the guarded group only shortens the 2009 month row,
 * which is still inserted.
 */
#include "dbadmin/conversion/MonthDataImport.h"

namespace conversion {

QList<FieldSpec> MonthDataImport::monthFields()
{
    // Positions count from 1, and the gaps between fields are intended to be read with care:
    // columns 61 to 70, for example, belong to utsor in flagFields. The month number is not in
    // this list, since importLine adds it separately. Among these fields only atlkero has a rule
    // of its own; the others are read by their column's type, so a blank number is left out of the
    // row.
    return {{50, 10, QStringLiteral("atlkero"), FieldRule::OptionalNumber},
            {60, 1, QStringLiteral("atlkeri")},
            {71, 12, QStringLiteral("rend")},
            {83, 12, QStringLiteral("nrend")},
            {95, 12, QStringLiteral("ber")},
            {107, 12, QStringLiteral("bernr")},
            {121, 12, QStringLiteral("adojovir")},
            {133, 12, QStringLiteral("adojovir2")},
            {157, 12, QStringLiteral("nyugdij")},
            {169, 12, QStringLiteral("mnyugdij")},
            {193, 12, QStringLiteral("euh")},
            {241, 12, QStringLiteral("adoelo")},
            {253, 12, QStringLiteral("adoelr")},
            {265, 12, QStringLiteral("adoelnr")},
            {277, 12, QStringLiteral("ekedvo")},
            {289, 12, QStringLiteral("ekedvr")},
            {301, 12, QStringLiteral("ekedvnr")},
            {313, 12, QStringLiteral("akedvo")},
            {325, 12, QStringLiteral("akedvr")},
            {337, 12, QStringLiteral("akedvnr")},
            {349, 12, QStringLiteral("ak100r")},
            {361, 12, QStringLiteral("ak100nr")},
            {385, 12, QStringLiteral("nyjalape")},
            {397, 12, QStringLiteral("nyjalapn")},
            {409, 12, QStringLiteral("nyjalapt")},
            {421, 12, QStringLiteral("nyjalhe")},
            {433, 12, QStringLiteral("nyjalhn")},
            {445, 12, QStringLiteral("nyjalht")},
            {457, 12, QStringLiteral("nyjal1")},
            {469, 12, QStringLiteral("nyjal2")},
            {481, 12, QStringLiteral("nyjal3")},
            {493, 12, QStringLiteral("nyjal4")},
            {505, 12, QStringLiteral("nyjleve")},
            {517, 12, QStringLiteral("nyjlevn")},
            {529, 12, QStringLiteral("nyjlevt")},
            {541, 12, QStringLiteral("nyjlevk")},
            {553, 12, QStringLiteral("nyjlevr")},
            {565, 12, QStringLiteral("nyjlevnr")},
            {577, 12, QStringLiteral("nyjlevhe")},
            {589, 12, QStringLiteral("nyjlevhn")},
            {601, 12, QStringLiteral("nyjlevht")},
            {613, 12, QStringLiteral("nyjlevhk")},
            {637, 12, QStringLiteral("nyjalh")},
            {649, 8, QStringLiteral("kiest1")},
            {657, 8, QStringLiteral("kiesi1")},
            {665, 1, QStringLiteral("kiesj1")},
            {666, 8, QStringLiteral("kiest2")},
            {674, 8, QStringLiteral("kiesi2")},
            {682, 1, QStringLiteral("kiesj2")},
            {683, 8, QStringLiteral("kiest3")},
            {691, 8, QStringLiteral("kiesi3")},
            {699, 1, QStringLiteral("kiesj3")},
            {700, 8, QStringLiteral("kiest4")},
            {708, 8, QStringLiteral("kiesi4")},
            {716, 1, QStringLiteral("kiesj4")},
            {717, 20, QStringLiteral("jegyz1")},
            {737, 20, QStringLiteral("jegyz2")},
            {757, 20, QStringLiteral("jegyz3")},
            {777, 20, QStringLiteral("jegyz4")},
            {797, 3, QStringLiteral("kiesoo")},
            {800, 3, QStringLiteral("jkotnap")},
            {803, 12, QStringLiteral("mvjalap")},
            {815, 12, QStringLiteral("mvjlev")},
            {827, 12, QStringLiteral("tbjalape")},
            {839, 12, QStringLiteral("tbjalapn")},
            {851, 12, QStringLiteral("tbjleve")},
            {863, 12, QStringLiteral("tbjlevn")},
            {875, 12, QStringLiteral("majalap")},
            {887, 12, QStringLiteral("majlev")},
            {900, 12, QStringLiteral("euh11")},
            {912, 12, QStringLiteral("euh11alap")},
            {948, 12, QStringLiteral("szakalap")},
            {960, 12, QStringLiteral("szaklev")},
            {972, 7, QStringLiteral("atloszr")},
            {979, 5, QStringLiteral("atlidor")},
            {987, 7, QStringLiteral("atloszu")},
            {994, 5, QStringLiteral("atlidou")},
            {1002, 12, QStringLiteral("tb_jov")},
            {1014, 12, QStringLiteral("tb_adoe")},
            {1091, 12, QStringLiteral("nyjalap7")},
            {1103, 12, QStringLiteral("nyjalap1")},
            {1115, 12, QStringLiteral("nyjlevn7")},
            {1127, 12, QStringLiteral("nyjlevn1")},
            {1140, 12, QStringLiteral("csp1")},
            {1152, 12, QStringLiteral("csp2")},
            {1164, 12, QStringLiteral("kifizet")}};
}

// The guarded ten but the id and the version, which are constants, in the order they are set.
QList<FieldSpec> MonthDataImport::guardedMonthFields()
{
    // The order matters, because importLine sets the field at index 0 before the id and the
    // version and the rest after them, and a failure drops the failing field and all that follow
    // it. A field moved to the front is therefore kept in more cases.
    return {{1178, 2, QStringLiteral("kezelo")},      {922, 12, QStringLiteral("euh25")},
            {946, 12, QStringLiteral("euh25alap")},   {145, 12, QStringLiteral("adojovir5")},
            {1226, 12, QStringLiteral("startalap")},  {1202, 12, QStringLiteral("startlev15")},
            {1214, 12, QStringLiteral("startlev25")}, {1300, 12, QStringLiteral("kulonado")}};
}

QList<FieldSpec> MonthDataImport::flagFields()
{
    // These fields fill zrk_kszt2. Some names also occur in the zrk_havi lists: euh is read from
    // column 193 for both tables, but kezelo comes from column 1176 here and from 1178 there. The
    // last field with the OptionalNumber rule starts at column 1196, so a known person's line that
    // ends before it stops the run.
    return {{14, 10, QStringLiteral("besbero")},
            {24, 1, QStringLiteral("besberj")},
            {61, 10, QStringLiteral("utsor")},
            {119, 1, QStringLiteral("adojo")},
            {181, 12, QStringLiteral("akado")},
            {193, 12, QStringLiteral("euh")},
            {205, 12, QStringLiteral("k_gyerek")},
            {217, 12, QStringLiteral("testi")},
            {229, 12, QStringLiteral("altal")},
            {373, 12, QStringLiteral("ak100ig")},
            {899, 1, QStringLiteral("eguhoz")},
            {1026, 5, QStringLiteral("dej_s"), FieldRule::OptionalNumber},
            {1031, 5, QStringLiteral("dnj_s"), FieldRule::OptionalNumber},
            {1036, 5, QStringLiteral("dtd_s"), FieldRule::OptionalNumber},
            {1041, 5, QStringLiteral("dtk_s"), FieldRule::OptionalNumber},
            {1046, 5, QStringLiteral("mtk_s"), FieldRule::OptionalNumber},
            {1051, 5, QStringLiteral("mvj_s"), FieldRule::OptionalNumber},
            {1061, 5, QStringLiteral("mej_s"), FieldRule::OptionalNumber},
            {1066, 5, QStringLiteral("mnj_s"), FieldRule::OptionalNumber},
            {1071, 5, QStringLiteral("mmj_s"), FieldRule::OptionalNumber},
            {1076, 5, QStringLiteral("mbj_s"), FieldRule::OptionalNumber},
            {1081, 5, QStringLiteral("maj_s"), FieldRule::OptionalNumber},
            {1086, 5, QStringLiteral("msh_s"), FieldRule::OptionalNumber},
            {1139, 1, QStringLiteral("egyedul")},
            {1176, 2, QStringLiteral("kezelo")},
            {1191, 5, QStringLiteral("dep_s"), FieldRule::OptionalNumber},
            {1196, 5, QStringLiteral("mep_s"), FieldRule::OptionalNumber},
            {1324, 12, QStringLiteral("ejov_csp")},
            {1336, 12, QStringLiteral("ejov_2")}};
}

// Three field tables feed zrk_havi through the one monthWriter_, and flags_ feeds zrk_kszt2
// through flagWriter_. Each table looks its columns up in the schema here, so an unknown column
// name fails before the first line is read.
MonthDataImport::MonthDataImport(ConversionContext& context)
    : context_(context), persons_(context.db),
      before_(QStringLiteral("zrk_havi"), {{12, 2, QStringLiteral("honap")},
                                           {972, 7, QStringLiteral("atloszu")},
                                           {979, 5, QStringLiteral("atlidou")}}),
      month_(QStringLiteral("zrk_havi"), monthFields()),
      guarded_(QStringLiteral("zrk_havi"), guardedMonthFields()),
      flags_(QStringLiteral("zrk_kszt2"), flagFields()), monthWriter_(context.db, QStringLiteral("zrk_havi")),
      flagWriter_(context.db, QStringLiteral("zrk_kszt2"))
{
}

void MonthDataImport::importLine(const QString& line)
{
    // The id is drawn before the person is looked up, so a line of an unknown person uses one up
    // as well. Drawing it later would change the ids that the following lines get.
    const int id = context_.nextId();
    const std::optional<int> person = persons_.find(fieldText(line, 1, 11));
    if (!person)
        return;
    static const FieldTable monthNumber(QStringLiteral("zrk_havi"), {{12, 2, QStringLiteral("honap")}});

    // The 2008 row takes columns 972 to 983 as atloszu and atlidou. The 2009 row stores the same
    // characters as atloszr and atlidor and fills its own atloszu and atlidou from columns 987 to
    // 998.
    database::RowValues before{{QStringLiteral("szem_id"), *person}, {QStringLiteral("ev"), 2008}};
    before_.appendValues(line, before);
    monthWriter_.insert(before);

    // The month number is added on its own, because month_ does not contain it. These fields are
    // read outside the try block, so one that does not read stops the run.
    database::RowValues month{{QStringLiteral("szem_id"), *person}, {QStringLiteral("ev"), 2009}};
    monthNumber.appendValues(line, month);
    month_.appendValues(line, month);
    month.append({QStringLiteral("nber"), 0});
    // Values are appended in turn, so those set before a failure stay in the row. If startalap at
    // index 4 does not read, then kezelo, id, ver, euh25, euh25alap and adojovir5 are kept, while
    // startalap, startlev15, startlev25 and kulonado are left out.
    try {
        guarded_.appendValue(line, 0, month);
        month.append({QStringLiteral("id"), id});
        // The person months keep whole version numbers: the converter's version 1,01 is stored as 1.
        month.append({QStringLiteral("ver"), 1});
        for (qsizetype i = 1; i < guarded_.size(); ++i)
            guarded_.appendValue(line, i, month);
    } catch (const ConversionError&) {
        // The same four pieces are told whichever field failed: the person's key, the month, and
        // the raw text at columns 946 and 145.
        for (const auto& [start, length] :
             {std::pair{1, 11}, std::pair{12, 2}, std::pair{946, 12}, std::pair{145, 12}})
            context_.inform(fieldText(line, start, length));
    }
    // The insert stands after the try block, so the row is written with or without the guarded
    // values, and an error from the database is not caught here.
    monthWriter_.insert(month);

    // This row is keyed by person, year and month like the month row, but it takes no id from the
    // one drawn above.
    database::RowValues flags{{QStringLiteral("szem_id"), *person}, {QStringLiteral("ev"), 2009}};
    static const FieldTable flagMonth(QStringLiteral("zrk_kszt2"), {{12, 2, QStringLiteral("honap")}});
    flagMonth.appendValues(line, flags);
    flags_.appendValues(line, flags);
    const QString alone = fieldText(line, 1201, 1);
    // A blank in column 1201 becomes "N" and any other character is stored as it stands. A line
    // that ends before that column gives an empty string, not a blank, and so is not turned into
    // "N".
    flags.append({QStringLiteral("jfizmin"), alone == QLatin1String(" ") ? QStringLiteral("N") : alone});
    flags.append({QStringLiteral("szemely"), 1});
    flags.append({QStringLiteral("adomod"), QStringLiteral("N")});
    flags.append({QStringLiteral("crd"), context_.now});
    flags.append({QStringLiteral("cru"), context_.user});
    flagWriter_.insert(flags);
}

} // namespace conversion
