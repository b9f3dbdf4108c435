/*
 * Fills the test database with settings and a small set of payouts whose sums can be checked by
 * hand, and offers the queries the tests use to look at the result. SetUp starts the session
 * first, because storing settings and running SQL both go through it, and then registers the
 * transfer run procedure. Output paths point into the temporary folder.
 */
#include "tests/closing_transfer/TransferRunFixture.h"

#include "closing/procedures/transfer/TransferRunProcedure.h"
#include "platform/data/StoredProc.h"
#include "tests/closing_transfer/TransferSample.h"

namespace transfersample {

void TransferRunFixture::SetUp()
{
    SessionFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // folder.
    ASSERT_TRUE(folder.isValid());
    database::registerTransferRunProcedure(procedures);
    const transfer::TransferSettings s = goldenSettings();
    // The golden settings are reused except for the two output paths. PWOTPFILE needs a row here
    // because storing a file name later only changes an existing one.
    const std::pair<const char*, QString> settings[] = {
        {"PWOTPFILE", QString()},
        {"PWADO", s.taxNumber},
        {"PWMNB", s.companyAccount},
        {"PWHN", s.companyName},
        {"PWLI_BANK_UZEMKOD", s.serviceCode},
        {"PWLI_BANK_JOGCIM", s.legalTitle},
        {"PWLI_BANK_BB_UGYFEL", s.batchCustomer},
        {"PWLI_BANK_BB_ELOTAG", folder.filePath(QStringLiteral("bb_"))},
        {"PWLI_BANK_KODLAP", s.codePage},
        {"PWLI_BANK_KODKONVERZ", s.convertLetters},
        {"PWLI_BANK_FAJLFORMA", QStringLiteral("1")},
        {"PWLI_BANK_NAPJA", QStringLiteral("2")},
        {"PWNAPEV", QStringLiteral("2024")},
        {"PWNAPHO", QStringLiteral("3")},
    };
    for (const auto& [key, value] : settings)
        setting(key, value);

    instanceSql(QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (1, 'BA', 1, 'OTP Bank'), "
                               "(2, 'BA', 2, 'Kereskedelmi és Hitelbank Zrt.'), (3, 'BA', 5, 'Posta')"));
    // March is there twice, under azonosito 0 and 1. Only the row with 0 may supply the month
    // name; a join that ignored azonosito would list each March payout twice.
    instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, lezarva, honev) VALUES "
                               "(0, 2024, 2, 'I', 'február'), (0, 2024, 3, 'N', 'március'), "
                               "(1, 2024, 3, 'N', 'harmadik')"));
    // The send counts 0, 1 and 2 cover the three states of the sent mark.
    instanceSql(QStringLiteral("INSERT INTO zrk_naplo (ev, ho, datum, fokifsz, megjegyzes, bankba_feladva) "
                               "VALUES (2024, 2, '2024-02-28 10:00:00', 2, 'Februári bér', 0), "
                               "(2024, 3, '2024-03-08 09:30:00', 3, 'Márciusi előleg', 1), "
                               "(2024, 3, '2024-03-28 14:15:00', 4, 'Márciusi bér', 2)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (1, 101, 'Kovács Éva'), "
                               "(2, 102, 'Szentgyörgyvölgyi Árvíztűrő Ödönné')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus) VALUES (950, 'Bankba utalás', 6), "
                               "(951, 'Letiltás utalása', 6)"));
    // The partner of a zrk_jogc row picks the kod of the same person here, and that decides the
    // bank: partner 2 of the first person leads to bank 1.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_utalas (id, szem_id, kod, nev, bszam, szoveg, bank) VALUES "
        "(1, 1, 1, 'Kovács Éva', '117730161111101800000000', 'Munkabér', 2), "
        "(2, 2, 1, 'Szentgyörgyvölgyi Árvíztűrő Ödönné', '117730162222202800000000', 'Munkabér', 2), "
        "(3, 1, 2, 'Végrehajtó Iroda', '120000000000000000000002', 'Letiltás', 1)"));
    // Rows 1 and 2 add up to 197000 for one person and element. Rows 5 and 7 belong to other
    // closings, and row 6 is the failed transfer, marked 'B'.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg, partner, mf) VALUES "
        "(1, 1, 950, 2024, 3, 'A', 4, 150000, 1, 'N'), (2, 1, 950, 2024, 3, 'A', 4, 47000, 1, 'N'), "
        "(3, 1, 951, 2024, 3, 'A', 4, 20000, 2, 'N'), (4, 2, 950, 2024, 3, 'A', 4, 1234567, 1, 'N'), "
        "(5, 2, 950, 2024, 3, 'A', 3, 50000, 1, 'N'), (6, 1, 950, 2023, 11, 'A', 9, 3000, 1, 'B'), "
        "(7, 2, 950, 2024, 2, 'A', 2, 90000, 1, 'N')"));
}

void TransferRunFixture::setting(const char* key, const QString& value)
{
    dm().StoreSetting(QString::fromLatin1(key), QStringLiteral("C"), value, 255);
}

// The table name goes into the SQL text because a name cannot be bound as a parameter.
int TransferRunFixture::rowCount(const QString& table, int runId)
{
    return instanceCount(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = %2").arg(table).arg(runId));
}

// The year is fixed, so the closing number alone finds the row; 2, 3 and 4 each occur once in
// 2024.
int TransferRunFixture::sentCount(int closing)
{
    return instanceCount(
        QStringLiteral("SELECT bankba_feladva FROM zrk_naplo WHERE ev = 2024 AND fokifsz = %1").arg(closing));
}

} // namespace transfersample
