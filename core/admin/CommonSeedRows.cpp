/*
 * Writes the starting rows of a common database with four inserts, run one after another on the
 * connection passed in. The link row comes after the instance and the user because it joins the
 * two ids they have just been stored under. The function opens no transaction and does not look
 * for existing rows, so grouping the inserts is up to the caller.
 */
#include "core/admin/CommonSeedRows.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

void SeedCommonRows(platform::Connection& common, const CommonSeed& seed)
{
    // The fixed 'N' in tilt is the value InstanceRegister::save writes for an instance that is not
    // barred.
    Query instance(
        common,
        QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (:id, :pld, :fiznev, 'N')"));
    instance.bind(QStringLiteral("id"), seed.instanceId)
        .bind(QStringLiteral("pld"), seed.instanceName)
        .bind(QStringLiteral("fiznev"), seed.instanceDatabase);
    instance.execSql();
    Query user(common, QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) "
                                      "VALUES (:id, :nev, :u_nev, :u_pwd, 'N', 'I')"));
    user.bind(QStringLiteral("id"), seed.administratorId)
        .bind(QStringLiteral("nev"), seed.administratorName)
        .bind(QStringLiteral("u_nev"), seed.administratorLogin)
        .bind(QStringLiteral("u_pwd"), seed.passwordHash);
    user.execSql();
    Query link(common, QStringLiteral("INSERT INTO zrk_pld_user (pld_id, user_id) VALUES (:pld, :usr)"));
    link.bind(QStringLiteral("pld"), seed.instanceId).bind(QStringLiteral("usr"), seed.administratorId);
    link.execSql();
    Query counter(common,
                  QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('ZRK', 'ID', :ertek)"));
    // The counter goes in as text, so the default 30 is stored as "30".
    counter.bind(QStringLiteral("ertek"), QString::number(seed.idCounter));
    counter.execSql();
}
