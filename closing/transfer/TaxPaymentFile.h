#pragma once

#include "closing/transfer/TransferRun.h"

#include <QByteArray>
#include <QStringList>

namespace transfer {

// The files of a tax-payment run (one transfer per tax type of a closed month) and the ready line that
// the collection leaves in each row (fttip), whose transferred amount stands as 9 digits at positions
// 171 to 179.
class TaxPaymentFile {
public:
    static constexpr int AmountPosition = 171; // 1-based
    static constexpr int AmountWidth = 9;

    // The ".pay" file: one line per row of the run in the run's order, each the row's ready line followed
    // by 162 blanks and cut to 256 characters.
    static QStringList payLines(const QStringList& readyLines);

    // The batch file of format 4: one batch record per item row, dated with the credit date.
    static QStringList batchLines(const TransferRunData& run, const QDate& creditDate);

    // Either file's bytes: Windows-1250 as the database holds the text (no letter conversion), every
    // line ended by CR LF.
    static QByteArray bytes(const QStringList& lines);

    // The ready line with the amount as 9 digits at positions 171 to 179; the characters before and
    // after stay. A line shorter than 170 characters is padded with blanks first, so the amount never
    // lands elsewhere. An amount outside 0 to 999 999 999 is refused (TransferFileError).
    static QString spliceAmount(const QString& readyLine, qint64 amount);
};

} // namespace transfer
