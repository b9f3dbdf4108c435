/*
 * Reuses the posting run with the letter 'S' and supplies its own semicolon files for the itemised
 * grouping. The files are built in memory and handed back with their names; nothing is written to
 * disk here.
 */
#include "posting/ledgers/TfKonyvfelad2.h"

#include "core/ui/FunctionCaption.h"
#include "posting/ledgers/LedgerFiles.h"
#include "posting/run/PostingFiles.h"

TfKonyvfelad2::TfKonyvfelad2(const WindowContext& context, QWidget* parent) : TfKonyvfelad1(context, parent)
{
    setObjectName(QStringLiteral("TfKonyvfelad2"));
    setWindowTitle(QStringLiteral("Főkönyvi feladás SBO könyvelésnek"));
}

// The caption is set after the inherited set-up, so it replaces any title given there.
void TfKonyvfelad2::Init()
{
    TfKonyvfelad1::Init(QLatin1Char('S'));
    setWindowTitle(FunctionCaption(101));
}

// An empty optional means that this class has no files of its own for the grouping. A location of
// blanks counts as missing and throws before any file is built.
std::optional<QList<posting::PostingFileSaver::File>>
TfKonyvfelad2::ownFiles(const QList<posting::PostingRow>& rows, const QString& location)
{
    if (grouping() != posting::Grouping::Itemised)
        return std::nullopt;
    if (location.trimmed().isEmpty())
        throw posting::PostingFileError(
            QStringLiteral("A feladási fájl helye nincs megadva a könyvelési "
                           "beállításokban; egyik feladási fájl sem készült el."));
    platform::Connection& db = instance();
    // The lambda holds the connection by reference, which is enough because sbo does not outlive
    // this call.
    const posting::SboFiles sbo(
        [&db](int person) { return posting::SboFiles::storedCostCentre2(db, person); });
    const QList<QStringList> files = sbo.build(rows);
    QList<posting::PostingFileSaver::File> out;
    // File numbers start at 1, so the list's element 0 is named as file 1.
    for (int i = 0; i < files.size(); ++i)
        out << posting::PostingFileSaver::File{posting::SboFiles::fileName(location, period(), i + 1),
                                               posting::PostingFiles::bytes(files.at(i))};
    return out;
}
