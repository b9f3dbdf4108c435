#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace transfer {

// The five transfer file formats, numbered as the setting PWLI_BANK_FAJLFORMA numbers them.
enum class TransferFormat { OtpOld = 0, Ugiro = 1, EdifactPayord = 2, Postal = 3, BatchRecord = 4 };

// The format's name as users see it ("UGIRO (alapeset)"); empty for a number outside 0 to 4.
QString TransferFormatLabel(int format);

// One transfer of a run (a zrk_wotpugiro row with szem_id above 0).
struct TransferItem {
    int ev = 0;
    int fokifsz = 0;
    qint64 osszeg = 0;
    qint64 dij = 0;
    QString nev;
    QString acimi;
    QString acimv;
    QString acimu;
    QString bszam;
    QString szoveg;
    QString szoveg2;
    QString szemely; // the personnel number as text; empty when the row has none
    QString szemelynev;
};

// The run's totals row (szem_id 0, jogcim 99999): item count plus one, total amount and total fee.
struct TransferTotals {
    bool present = false;
    int ssz = 0;
    qint64 osszeg = 0;
    qint64 dij = 0;
};

// The settings the records use. The "as stored" ones keep their blanks; the others are trimmed.
struct TransferSettings {
    QString otpFile;           // PWOTPFILE, as stored
    QString taxNumber;         // PWADO, as stored
    QString companyAccount;    // PWMNB, as stored
    QString companyName;       // PWHN, as stored
    QString serviceCode;       // PWLI_BANK_UZEMKOD, as stored
    QString legalTitle;        // PWLI_BANK_JOGCIM, as stored
    QString postalSenderId;    // PWLI_BANK_P_FELADO_A, as stored
    QString postalPrintSender; // PWLI_BANK_P_FELADO, as stored
    QString postalVoucherType; // PWLI_BANK_P_BIZONYL, as stored
    QString postalSenderList;  // PWLI_BANK_P_FJEGYZEK, as stored
    QString batchCustomer;     // PWLI_BANK_BB_UGYFEL
    QString batchPrefix;       // PWLI_BANK_BB_ELOTAG
    QString codePage;          // PWLI_BANK_KODLAP: "852" or "1250"
    QString convertLetters;    // PWLI_BANK_KODKONVERZ: "I" converts
};

// Everything a transfer file is written from: the run's parameter row, its items in the order the file
// lists them and its totals row.
struct TransferRunData {
    int runId = 0;
    int dailyNumber = 1;
    QDate debitDate;
    QDate creditDate;
    QList<TransferItem> items;
    TransferTotals totals;
    TransferSettings settings;
};

} // namespace transfer
