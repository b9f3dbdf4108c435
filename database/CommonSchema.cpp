// The common database: users, instances, user-instance links, common parameters, the login log, and
// the rights with their groups.
#include "database/SchemaModel.h"

namespace database {

namespace {

// Lists the tables as data: each TableDef gives the name, the columns, the key columns and the
// indexes, in that order. The link table zrk_pld_user is keyed by both ids together, so (1, 7) and
// (2, 7) can stand side by side but (1, 7) only once. zrk_belepes has no key, so equal entries may
// repeat.
SchemaStep version1()
{
    SchemaStep s;
    s.version = 1;
    s.description = QStringLiteral("users, instances, parameters, login log");
    // In this step only key columns are marked notNull; the others may stay empty in a row.
    // zrk_param is keyed by kod and nev together, so the same nev can hold a different ertek under
    // each kod.
    s.tables = {
        TableDef{QStringLiteral("zrk_user"),
                 {col::notNull(col::integer(QStringLiteral("id"))), col::folded(QStringLiteral("nev"), 50),
                  col::folded(QStringLiteral("u_nev"), 30), col::text(QStringLiteral("u_pwd"), 255),
                  col::text(QStringLiteral("tilt"), 1), col::text(QStringLiteral("rg"), 1)},
                 {QStringLiteral("id")},
                 {IndexDef{QStringLiteral("zrk_user_u_nev"), QStringLiteral("zrk_user"), {QStringLiteral("u_nev")}}}},
        TableDef{QStringLiteral("zrk_peldany"),
                 {col::notNull(col::integer(QStringLiteral("id"))), col::folded(QStringLiteral("pld"), 50),
                  col::folded(QStringLiteral("fiznev"), 50), col::text(QStringLiteral("tilt"), 1)},
                 {QStringLiteral("id")},
                 {}},
        TableDef{QStringLiteral("zrk_pld_user"),
                 {col::notNull(col::integer(QStringLiteral("pld_id"))),
                  col::notNull(col::integer(QStringLiteral("user_id")))},
                 {QStringLiteral("pld_id"), QStringLiteral("user_id")},
                 {}},
        TableDef{QStringLiteral("zrk_param"),
                 {col::notNull(col::folded(QStringLiteral("kod"), 15)),
                  col::notNull(col::folded(QStringLiteral("nev"), 50)), col::text(QStringLiteral("ertek"), 200),
                  col::dateTime(QStringLiteral("lmd"))},
                 {QStringLiteral("kod"), QStringLiteral("nev")},
                 {}},
        TableDef{QStringLiteral("zrk_belepes"),
                 {col::folded(QStringLiteral("kod"), 15), col::folded(QStringLiteral("nev"), 50),
                  col::folded(QStringLiteral("ceg"), 60), col::dateTime(QStringLiteral("lmd"))},
                 {},
                 {}},
    };
    return s;
}

// A register of names with a description (rights, groups): the name is unique without regard to case
// and accents.
TableDef nameRegister(const QString& table)
{
    // The final true makes the index unique, and the folded column makes it ignore case and
    // accents. The index name comes from the table, as zrk_ejog_nev from zrk_ejog, which keeps the
    // names of the two registers apart. leiras takes no NULL, so a new row must bring a
    // description.
    return TableDef{table,
                    {col::notNull(col::integer(QStringLiteral("id"))),
                     col::notNull(col::folded(QStringLiteral("nev"), 50)),
                     col::notNull(col::text(QStringLiteral("leiras"), 200))},
                    {QStringLiteral("id")},
                    {IndexDef{table + QStringLiteral("_nev"), table, {QStringLiteral("nev")}, true}}};
}

// Membership is held per instance: with all three ids in the key of zrk_csoport_user, user 7 can
// belong to group 3 in instance 1 and not in instance 2.
SchemaStep version2()
{
    SchemaStep s;
    s.version = 2;
    s.description = QStringLiteral("rights, groups, rights of a group, group members per instance");
    // The extra indexes serve searches that the keys do not lead with. The key of zrk_ejog_csoport
    // starts with the right, so finding the rights of a group needs the index on csoport_id;
    // likewise the groups of a user in an instance are found through user_id and pld_id. No
    // reference between tables is declared here, so removing a group leaves its link rows to the
    // deleting code.
    s.tables = {
        nameRegister(QStringLiteral("zrk_ejog")),
        nameRegister(QStringLiteral("zrk_csoport")),
        TableDef{QStringLiteral("zrk_ejog_csoport"),
                 {col::notNull(col::integer(QStringLiteral("ejog_id"))),
                  col::notNull(col::integer(QStringLiteral("csoport_id")))},
                 {QStringLiteral("ejog_id"), QStringLiteral("csoport_id")},
                 {IndexDef{QStringLiteral("zrk_ejog_csoport_csoport"), QStringLiteral("zrk_ejog_csoport"),
                           {QStringLiteral("csoport_id")}}}},
        TableDef{QStringLiteral("zrk_csoport_user"),
                 {col::notNull(col::integer(QStringLiteral("csoport_id"))),
                  col::notNull(col::integer(QStringLiteral("user_id"))),
                  col::notNull(col::integer(QStringLiteral("pld_id")))},
                 {QStringLiteral("csoport_id"), QStringLiteral("user_id"), QStringLiteral("pld_id")},
                 {IndexDef{QStringLiteral("zrk_csoport_user_user"), QStringLiteral("zrk_csoport_user"),
                           {QStringLiteral("user_id"), QStringLiteral("pld_id")}}}},
    };
    return s;
}

} // namespace

const SchemaDefinition& commonSchema()
{
    // Built at the first call and shared afterwards, so callers may keep the reference. The steps
    // stand in ascending order of version.
    static const SchemaDefinition schema(QStringLiteral("common"), {version1(), version2()});
    return schema;
}

} // namespace database
