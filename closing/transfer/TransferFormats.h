#pragma once

#include "closing/transfer/TransferRun.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace transfer {

// Where a format's file goes: the folder and the file name, before the name is checked.
struct TransferTarget {
    QString folder;
    QString fileName;
};

// The folder and the name of a path as a setting holds it (either separator splits them).
TransferTarget SplitSettingPath(const QString& path);

// One transfer file format: its records, in file order, as text (each record of the layout's length),
// and where its file goes. `itemDone` is called once per item record.
class TransferFileFormat {
public:
    virtual ~TransferFileFormat() = default;
    virtual QStringList lines(const TransferRunData& run,
                              const std::function<void()>& itemDone = {}) const = 0;
    virtual TransferTarget target(const TransferRunData& run) const;

    // The format of the number; null for a number outside 0 to 4.
    static std::unique_ptr<TransferFileFormat> make(int format);

protected:
    static void done(const std::function<void()>& itemDone)
    {
        if (itemDone)
            itemDone();
    }
    // Names an item in a refusal: "A(z) 3. tétel (12, Kovács Anna)".
    static QString itemName(int number, const TransferItem& item);
    // Trimmed nev, acimi, acimv, acimu joined by single blanks (not trimmed again).
    static QString nameAndAddress(const TransferItem& item);
    // Trimmed acimi, acimv, acimu joined by single blanks, trimmed again.
    static QString address(const TransferItem& item);
    // The first 8 characters of the tax number.
    static QString taxNumber8(const TransferRunData& run);
};

// Format 0 "OTP formátuma (régi)": header, one item per transfer, trailer; 178 characters each.
class OtpOldFormat : public TransferFileFormat {
public:
    QStringList lines(const TransferRunData& run, const std::function<void()>& itemDone = {}) const override;
    TransferTarget target(const TransferRunData& run) const override;
};

// Format 1 "UGIRO (alapeset)": header (174), items (249), trailer (24).
class UgiroFormat : public TransferFileFormat {
public:
    QStringList lines(const TransferRunData& run, const std::function<void()>& itemDone = {}) const override;
};

// Format 2 "EDIFACT PAYORD": one line of 721 characters per transfer.
class EdifactPayordFormat : public TransferFileFormat {
public:
    QStringList lines(const TransferRunData& run, const std::function<void()>& itemDone = {}) const override;
};

// Format 3 "Postai megbízás": header (80) from the totals row, then one item (200) per postal order.
class PostalFormat : public TransferFileFormat {
public:
    QStringList lines(const TransferRunData& run, const std::function<void()>& itemDone = {}) const override;
    // The header's day number: days from 2010-01-01 to the debit date, its last three digits.
    static QString dayNumberField(const QDate& debitDate);
};

// Format 4 "Budapest Bank kötegelt": one batch record (291) per transfer.
class BatchRecordFormat : public TransferFileFormat {
public:
    QStringList lines(const TransferRunData& run, const std::function<void()>& itemDone = {}) const override;
    TransferTarget target(const TransferRunData& run) const override;
    // One batch record; `itemNumber` counts from 1, `date` is the credit date of the record.
    static QString record(const TransferRunData& run, const TransferItem& item, int itemNumber,
                          const QDate& date);
};

} // namespace transfer
