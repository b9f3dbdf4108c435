/*
 * Carries out the whole conversion: checks that the input files are there, then takes them one
 * after another through the import that knows their layout, inside a single transaction. The
 * passes share one context, so what one leaves there or in the database is at hand for the later
 * ones. Each file is read whole, decoded and cut into lines before its import is built. After the
 * last pass come the closing statements and the commit; an exception before it leaves the run
 * uncommitted.
 */
#include "dbadmin/conversion/ConversionRun.h"

#include "dbadmin/conversion/BenefitDataImport.h"
#include "dbadmin/conversion/CalendarImport.h"
#include "dbadmin/conversion/CodeImport.h"
#include "dbadmin/conversion/DependantImport.h"
#include "dbadmin/conversion/FixedFields.h"
#include "dbadmin/conversion/FundMembershipImport.h"
#include "dbadmin/conversion/JournalImport.h"
#include "dbadmin/conversion/LedgerAccountImport.h"
#include "dbadmin/conversion/MonthDataImport.h"
#include "dbadmin/conversion/PayElementImport.h"
#include "dbadmin/conversion/PayItemImport.h"
#include "dbadmin/conversion/PersonImport.h"
#include "dbadmin/conversion/PersonSupplementImport.h"
#include "dbadmin/conversion/SettingImport.h"
#include "dbadmin/conversion/StandingElementImport.h"
#include "dbadmin/conversion/TimeDataImport.h"
#include "dbadmin/conversion/TransferTargetImport.h"
#include "dbadmin/conversion/YearTotalsImport.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/text/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace conversion {

namespace {

// Ids of the instance's one sequence, reserved a block at a time by one call of ZRK_ID_SEQ_INC, so that a
// run of thousands of rows does not call the sequence once per row; the ids of a block follow each other.
class IdBlocks {
public:
    IdBlocks(platform::Connection& db, int size)
        : sequence_(db, QStringLiteral("ZRK_ID_SEQ_INC")), size_(size)
    {
        sequence_.declareParameters();
    }
    // The parameter carries the block size in and the block's last id out: with size 500 and 1500
    // returned, the ids 1001 to 1500 are handed out before the next call of the procedure. The
    // start values 1 and 0 make the first call reserve a block.
    int next()
    {
        if (next_ > last_) {
            sequence_.param(QStringLiteral("@idseq_val")).setValue(size_);
            sequence_.execProc();
            last_ = sequence_.param(QStringLiteral("@idseq_val")).asInt();
            next_ = last_ - size_ + 1;
        }
        return next_++;
    }

private:
    platform::StoredProc sequence_;
    int size_;
    int next_ = 1;
    int last_ = 0;
};

// Lets the table of passes name an import without building it; runPass builds it when its turn
// comes, and missingFiles can walk the table without a context.
template <typename Import> std::function<std::unique_ptr<LineImport>(ConversionContext&)> make()
{
    return [](ConversionContext& context) { return std::make_unique<Import>(context); };
}

} // namespace

// The result ends in a slash, so a file name can be appended directly: `C:\adat` becomes
// `C:/adat/`. The loop is needed because one replacement turns three slashes into two. An empty
// text stays empty, as a lone slash would mean the root and not the current folder.
QString conversionFolder(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString folder = text + QLatin1Char('/');
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.contains(QStringLiteral("//")))
        folder.replace(QStringLiteral("//"), QStringLiteral("/"));
    return folder;
}

QStringList readFileLines(const QString& path, bool dos852)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ConversionError(QStringLiteral("A(z) %1 fájl nem nyitható meg.").arg(path));
    const QByteArray bytes = file.readAll();
    const QString text = (dos852 ? CodePage::dos852() : CodePage::windows1250()).decode(bytes);
    // The pair must stand before the single `\r`, or each CR LF would count as two breaks.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // A break at the end of the file leaves an empty last piece: "a\r\nb\r\n" gives a, b and an
    // empty one, which is dropped. An empty file gives an empty list.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

ConversionRun::ConversionRun(platform::Connection& db, QString user,
                             std::function<void(const QString&)> inform)
    : db_(db), user_(std::move(user)), inform_(std::move(inform))
{
}

// The order matters: persons are imported in pass 2, ahead of passes such as 17 that look them up.
// The flag picks DOS 852 (true) or Windows-1250, and ypsztsz.txt is read under each of them, in
// passes 3 and 19.
QList<ConversionPass> ConversionRun::passes()
{
    return {
        {1, QStringLiteral("ypjt.txt"), true, make<PayElementImport>()},
        {2, QStringLiteral("ypszt.txt"), true, make<PersonImport>()},
        {3, QStringLiteral("ypsztsz.txt"), true, make<PersonSupplementImport>()},
        {4, QStringLiteral("ypjogc.txt"), false, make<PayItemImport>()},
        {5, QStringLiteral("ypcsp.txt"), true, make<DependantImport>()},
        {6, QStringLiteral("yptuk.txt"), true, make<LedgerAccountImport>()},
        {7, QStringLiteral("ypkj.txt"), false, make<StandingElementImport>()},
        {8, QStringLiteral("yptag.txt"), true, make<FundMembershipImport>()},
        {9, QStringLiteral("ynaplo.txt"), true, make<JournalImport>()},
        {10, QStringLiteral("ypuy.txt"), true, make<SettingImport>()},
        {11, QStringLiteral("ypszak.txt"), true, make<CalendarImport>()},
        {12, QStringLiteral("ypido.txt"), true, make<TimeHeaderImport>()},
        {13, QStringLiteral("yptido.txt"), true, make<TimeRowImport>()},
        {14, QStringLiteral("yphavih.txt"), true, make<YearTotalsImport>()},
        {15, QStringLiteral("yphavi.txt"), true, make<MonthDataImport>()},
        {16, QStringLiteral("ypkod.txt"), true, make<CodeImport>()},
        {17, QStringLiteral("ybelap9.txt"), true, make<BenefitDataImport>()},
        {18, QStringLiteral("yput.txt"), true, make<TransferTargetImport>()},
        {19, QStringLiteral("ypsztsz.txt"), false, make<PersonTaxFlagsImport>()},
    };
}

int ConversionRun::personCount(platform::Connection& db)
{
    platform::Query q(db, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt"));
    q.open();
    return q.field(0).asInt();
}

QStringList ConversionRun::missingFiles(const QString& folder)
{
    QStringList missing;
    for (const ConversionPass& pass : passes()) {
        // The folder must already end in a slash. The second test keeps ypsztsz.txt, used by two
        // passes, from being listed twice.
        if (!QFileInfo(folder + pass.file).isFile() && !missing.contains(pass.file))
            missing << pass.file;
    }
    return missing;
}

QStringList ConversionRun::run(const QString& folder, ConversionProgress* progress)
{
    const QStringList missing = missingFiles(folder);
    if (!missing.isEmpty())
        throw ConversionError(
            QStringLiteral("A konvertálás nem indult el, mert a(z) %1 mappából hiányzik: %2.")
                .arg(folder.isEmpty() ? QStringLiteral(".") : folder, missing.join(QStringLiteral(", "))));

    IdBlocks ids(db_, 500);
    // The lambda holds `ids` by reference, so `ids` must outlive the context. The time is taken
    // once, giving all rows of the run the same stamp.
    ConversionContext context{db_, [&ids] { return ids.next(); }, platform::Clock::now(), user_, inform_, {}};
    QStringList notes;
    platform::TransactionGuard transaction(db_);
    for (const ConversionPass& pass : passes())
        runPass(pass, folder, context, progress, notes);

    // These closing steps need the rows of all passes and must succeed or fail with them, so they
    // stay between the loop and the commit.
    platform::Query citizenships(
        db_, QStringLiteral("UPDATE zrk_kszt SET allamp = RTRIM(allamp) WHERE allamp <> RTRIM(allamp)"));
    citizenships.execSql();
    platform::StoredProc completion(db_, QStringLiteral("ZRK_konvertalas_utan_fut1"));
    completion.declareParameters();
    completion.param(QStringLiteral("@ev")).setValue(2009);
    completion.execProc();
    platform::Query mark(db_, QStringLiteral("UPDATE zrk_obj_ver SET szam = :mark"));
    mark.bind(QStringLiteral("mark"), versionMark);
    mark.execSql();
    transaction.commit();
    return notes;
}

void ConversionRun::runPass(const ConversionPass& pass, const QString& folder, ConversionContext& context,
                            ConversionProgress* progress, QStringList& notes)
{
    const QString path = folder + pass.file;
    if (progress)
        progress->passStarted(pass.number, lastPass, path);
    const QStringList lines = readFileLines(path, pass.dos852);
    const std::unique_ptr<LineImport> import = pass.import(context);
    import->begin();
    // The last line of every file closes the older program's export and is never read.
    const qsizetype read = lines.size() - 1;
    // Matches the last index reported: 10 lines mean 9 read, indexes 0 to 8 and a maximum of 8.
    // Below three lines it is held at 1, so the range is not zero or negative.
    const int maximum = lines.size() >= 3 ? static_cast<int>(lines.size() - 2) : 1;
    for (qsizetype i = 0; i < read; ++i) {
        if (progress)
            progress->lineReached(static_cast<int>(i), maximum);
        try {
            import->importLine(lines.at(i));
        } catch (const ConversionError& e) {
            throw ConversionError(
                QStringLiteral("%1, %2. sor: %3").arg(pass.file).arg(i + 1).arg(e.message()));
        } catch (const platform::DbError& e) {
            throw ConversionError(
                QStringLiteral("%1, %2. sor: %3").arg(pass.file).arg(i + 1).arg(e.message()));
        }
    }
    notes << import->notes();
}

} // namespace conversion
