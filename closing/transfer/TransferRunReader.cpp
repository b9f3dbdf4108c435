/*
 * Loads one transfer run from the database into a TransferRunData value, the input of the file
 * formats. read() fetches the settings first, then the parameter row, the items and the totals
 * row, each with its own query on the same connection. Nothing is cached, so a setting changed
 * between two calls shows in the second. A missing parameter row stops the read with an exception,
 * while missing items or a missing totals row leave the list empty or totals.present false.
 */
#include "closing/transfer/TransferRunReader.h"

#include "closing/transfer/TransferFileError.h"
#include "core/settings/InstanceSettings.h"
#include "platform/data/Query.h"

namespace transfer {

using platform::Query;

QString TransferRunReader::storedSetting(const QString& key) const
{
    // The condition text comes from InstanceSettings, so the name bound below has to match the
    // parameter used in that text.
    Query q(instance_, QStringLiteral("SELECT kod FROM zrk_puy WHERE ") + InstanceSettings::keyCondition());
    q.bind(QStringLiteral("nev"), key);
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("kod")).asString();
}

// Two ways of reading are mixed on purpose: storedSetting() keeps the blanks of a value,
// InstanceSettings::read() drops the outer ones. Moving a key from one group to the other changes
// the text that reaches the records.
TransferSettings TransferRunReader::settings() const
{
    const InstanceSettings trimmed(instance_);
    TransferSettings s;
    s.otpFile = storedSetting(QStringLiteral("PWOTPFILE"));
    s.taxNumber = storedSetting(QStringLiteral("PWADO"));
    s.companyAccount = storedSetting(QStringLiteral("PWMNB"));
    s.companyName = storedSetting(QStringLiteral("PWHN"));
    s.serviceCode = storedSetting(QStringLiteral("PWLI_BANK_UZEMKOD"));
    s.legalTitle = storedSetting(QStringLiteral("PWLI_BANK_JOGCIM"));
    s.postalSenderId = storedSetting(QStringLiteral("PWLI_BANK_P_FELADO_A"));
    s.postalPrintSender = storedSetting(QStringLiteral("PWLI_BANK_P_FELADO"));
    s.postalVoucherType = storedSetting(QStringLiteral("PWLI_BANK_P_BIZONYL"));
    s.postalSenderList = storedSetting(QStringLiteral("PWLI_BANK_P_FJEGYZEK"));
    s.batchCustomer = trimmed.read(QStringLiteral("PWLI_BANK_BB_UGYFEL"));
    s.batchPrefix = trimmed.read(QStringLiteral("PWLI_BANK_BB_ELOTAG"));
    s.codePage = trimmed.read(QStringLiteral("PWLI_BANK_KODLAP"));
    s.convertLetters = trimmed.read(QStringLiteral("PWLI_BANK_KODKONVERZ"));
    return s;
}

TransferRunData TransferRunReader::read(int runId) const
{
    TransferRunData run;
    run.runId = runId;
    run.settings = settings();

    // Rows of the run with either date missing are passed over. If several remain, only the first
    // in ssz order is used, as there is no loop here.
    Query params(instance_,
                 QStringLiteral("SELECT k1, dat1, dat2 FROM zrk_wlist WHERE id = :id AND dat1 IS NOT NULL "
                                "AND dat2 IS NOT NULL ORDER BY ssz"));
    params.bind(QStringLiteral("id"), runId);
    params.open();
    if (params.isEmpty())
        throw TransferFileError(
            QStringLiteral("A(z) %1 feladásnak nincs terhelési és jóváírási dátuma; a feladási állomány nem "
                           "készült el.")
                .arg(runId));
    run.dailyNumber = static_cast<int>(params.field(QStringLiteral("k1")).asInt64());
    run.debitDate = params.field(QStringLiteral("dat1")).asDate();
    run.creditDate = params.field(QStringLiteral("dat2")).asDate();

    // COALESCE gives null sort keys a fixed place, since database engines differ on whether nulls
    // come first or last. Two people of the same name at one bank, numbered 12 and 40, come out as
    // 12, then 40; several rows of one person follow ssz. TransferList sorts the same rows by ssz
    // alone, so its order can differ from the file's.
    Query items(instance_,
                QStringLiteral(
                    "SELECT ev, fokifsz, osszeg, dij, nev, acimi, acimv, acimu, bszam, szoveg, szoveg2, "
                    "szemely, szemelynev FROM zrk_wotpugiro WHERE id = :id AND szem_id > 0 "
                    "ORDER BY COALESCE(bank, 0), COALESCE(szemelynev, '') COLLATE hu, COALESCE(szemely, 0), "
                    "COALESCE(ssz, 0)"));
    items.bind(QStringLiteral("id"), runId);
    items.open();
    for (items.first(); !items.eof(); items.next()) {
        TransferItem item;
        item.ev = items.field(QStringLiteral("ev")).asInt();
        item.fokifsz = items.field(QStringLiteral("fokifsz")).asInt();
        item.osszeg = items.field(QStringLiteral("osszeg")).asInt64();
        item.dij = items.field(QStringLiteral("dij")).asInt64();
        item.nev = items.field(QStringLiteral("nev")).asString();
        item.acimi = items.field(QStringLiteral("acimi")).asString();
        item.acimv = items.field(QStringLiteral("acimv")).asString();
        item.acimu = items.field(QStringLiteral("acimu")).asString();
        item.bszam = items.field(QStringLiteral("bszam")).asString();
        item.szoveg = items.field(QStringLiteral("szoveg")).asString();
        item.szoveg2 = items.field(QStringLiteral("szoveg2")).asString();
        const platform::Field szemely = items.field(QStringLiteral("szemely"));
        // A null number has to become empty text, not "0", so that a row without a person number
        // can be told from a numbered one.
        item.szemely = szemely.isNull() ? QString() : QString::number(szemely.asInt64());
        item.szemelynev = items.field(QStringLiteral("szemelynev")).asString();
        run.items << item;
    }

    // The totals row shares the table with the items; its szem_id of 0 keeps it out of the item
    // query above.
    Query totals(instance_, QStringLiteral("SELECT ssz, osszeg, dij FROM zrk_wotpugiro WHERE id = :id AND "
                                           "szem_id = 0 AND jogcim = 99999"));
    totals.bind(QStringLiteral("id"), runId);
    totals.open();
    if (!totals.isEmpty()) {
        run.totals.present = true;
        run.totals.ssz = totals.field(QStringLiteral("ssz")).asInt();
        run.totals.osszeg = totals.field(QStringLiteral("osszeg")).asInt64();
        run.totals.dij = totals.field(QStringLiteral("dij")).asInt64();
    }
    return run;
}

} // namespace transfer
