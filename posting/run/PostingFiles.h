#pragma once

#include "posting/run/PostingRows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace posting {

// A posting file that cannot be built; the message is the clerk's, in Hungarian.
class PostingFileError : public std::runtime_error {
public:
    explicit PostingFileError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The settings the posting files read at the start of a run.
struct PostingFileSettings {
    bool primaryClass6 = false; // PWFK6 'I'
    QString dimension2Classes;  // PWDIM2SOR
    QString dimension3Classes;  // PWDIM3SOR
    QString dimension4Classes;  // PWDIM4SOR
};

// The account columns and dimension fields of one row, by the class rules of the settings.
struct AccountFields {
    std::array<QString, 4> columns;
    QString debit3, credit3, debit4, credit4;
};

// The fixed-width and semicolon posting files of a run, built in memory: the Libra 3S list (the
// allocation list for 'D'), the LibraCom list and the three Kulcs lists, walked in one pass over the
// grouping's rows. A row whose whole amount is 0 is skipped and takes no running number.
class PostingFiles {
public:
    PostingFiles(QChar letter, Grouping grouping, PostingFileSettings settings)
        : letter_(letter), grouping_(grouping), settings_(std::move(settings))
    {
    }

    // Builds every list from the rows; throws PostingFileError naming the item that cannot be written.
    void build(const QList<PostingRow>& rows);

    const QStringList& libra() const { return libra_; }
    const QStringList& libraCom() const { return libraCom_; }
    const QStringList& kulcsVouchers() const { return vouchers_; }
    const QStringList& kulcsLines() const { return lines_; }
    const QStringList& kulcsClosings() const { return closings_; }
    // The list that a single-file run saves: LibraCom for 'C' in the itemised and merged groupings, the
    // Libra 3S (or allocation) list otherwise.
    const QStringList& singleFile() const;

    // The row's account columns and dimensions.
    AccountFields accountFields(const PostingRow& row) const;

    // The 18-character amount: "     -" or six blanks, nine zero-padded digits, ".00"; the 15-character
    // short amount without ".00". An amount of ten digits has no field.
    static std::optional<QString> amount18(qint64 forints);
    static std::optional<QString> amount15(qint64 forints);
    // The whole forints of a row's amount text, halves away from zero.
    static qint64 wholeForints(const QString& amount);
    // The header lines.
    static QString libraHeader(Grouping grouping, int rowCount);
    static QString libraComHeader(Grouping grouping, int rowCount);

    // Lines as Windows-1250 bytes, CR LF after every line.
    static QByteArray bytes(const QStringList& lines);

private:
    QChar letter_;
    Grouping grouping_;
    PostingFileSettings settings_;
    QStringList libra_;
    QStringList libraCom_;
    QStringList vouchers_;
    QStringList lines_;
    QStringList closings_;

    void addRow(int number, const PostingRow& row, qint64 forints);
};

// The semicolon export "Fájlba írás" of the period's items (zero amounts included): one line per item,
// per combination of accounts, or per pay element and accounts, the text, the eight account columns
// and the amount joined by ";".
QStringList SemicolonExport(platform::Connection& instance, const QDate& period, Grouping grouping);

} // namespace posting
