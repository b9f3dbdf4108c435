#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

// Subsystems hand work to each other through the registry and the window context (core/ui/HandOffs.h),
// never by including another subsystem's window. The start-up, which creates every window, may; so may
// every subsystem include the core's shared windows (the pick lists, the filter, the list printers),
// which lie beneath all of them.
namespace {

const QStringList subsystems{
    QStringLiteral("core"),    QStringLiteral("reference"), QStringLiteral("personnel"),
    QStringLiteral("payroll"), QStringLiteral("closing"),   QStringLiteral("efiling"),
    QStringLiteral("posting"), QStringLiteral("returns"),   QStringLiteral("queries"),
    QStringLiteral("student"), QStringLiteral("dbadmin")};

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool isWindowFileName(const QString& path)
{
    return QFileInfo(path).fileName().startsWith(QStringLiteral("tf"), Qt::CaseInsensitive);
}

// The subsystem folders of the source tree: their sources, and which headers are windows' headers. A
// window header is one named after a window (Tf...) or one of a window library, a library of the
// folders' CMakeLists.txt with a window among its sources.
class SourceTree {
public:
    explicit SourceTree(const QString& root) : root_(root)
    {
        for (const QString& subsystem : subsystems) {
            QDirIterator it(root_ + QLatin1Char('/') + subsystem, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = path.mid(root_.size() + 1);
                if (it.fileName() == QLatin1String("CMakeLists.txt"))
                    readLibraries(relative);
                else if (path.endsWith(QLatin1String(".cpp")) || path.endsWith(QLatin1String(".h")))
                    sources_.append(relative);
            }
        }
        sources_.sort();
    }

    const QStringList& sources() const { return sources_; }
    QString text(const QString& source) const { return readText(root_ + QLatin1Char('/') + source); }

    bool isWindowHeader(const QString& header) const
    {
        if (isWindowFileName(header))
            return true;
        const QString source = header.chopped(2) + QStringLiteral(".cpp");
        return windowLibrarySources_.contains(source);
    }

private:
    // Every zrk_library(name SOURCES ... LIBS ...) of the file; a library with a window among its
    // sources makes all its sources a window library's.
    void readLibraries(const QString& cmakeFile)
    {
        static const QRegularExpression comment(QStringLiteral("#[^\n]*"));
        static const QRegularExpression library(QStringLiteral(R"(zrk_library\s*\(([^)]*)\))"));
        static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
        const QString folder = QFileInfo(cmakeFile).path();
        const QString content = text(cmakeFile).remove(comment);
        for (const QRegularExpressionMatch& m : library.globalMatch(content)) {
            QStringList sources;
            bool inSources = false;
            for (const QString& word : m.captured(1).split(blanks, Qt::SkipEmptyParts)) {
                if (word == QLatin1String("SOURCES") || word == QLatin1String("LIBS"))
                    inSources = word == QLatin1String("SOURCES");
                else if (inSources)
                    sources.append(folder + QLatin1Char('/') + word);
            }
            if (std::any_of(sources.cbegin(), sources.cend(), isWindowFileName))
                windowLibrarySources_.unite(QSet<QString>(sources.cbegin(), sources.cend()));
        }
    }

    QString root_;
    QStringList sources_;
    QSet<QString> windowLibrarySources_;
};

QString subsystemOf(const QString& path)
{
    const QString first = path.section(QLatin1Char('/'), 0, 0);
    return subsystems.contains(first) ? first : QString();
}

// "file includes header" for every include of another subsystem's window header.
QStringList includesOfOtherSubsystemsWindows(const SourceTree& tree)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QStringList offences;
    for (const QString& source : tree.sources()) {
        if (source.startsWith(QLatin1String("core/startup/")))
            continue;
        const QString own = subsystemOf(source);
        for (const QRegularExpressionMatch& m : include.globalMatch(tree.text(source))) {
            const QString header = m.captured(1);
            const QString theirs = subsystemOf(header);
            if (theirs.isEmpty() || theirs == own || theirs == QLatin1String("core"))
                continue;
            if (tree.isWindowHeader(header))
                offences.append(source + QStringLiteral(" includes ") + header);
        }
    }
    return offences;
}

TEST(SubsystemIncludes, TheTreeTellsWindowHeadersFromPlainOnes)
{
    const SourceTree tree(QStringLiteral(ZRK_SOURCE_DIR));
    ASSERT_TRUE(tree.sources().contains(QStringLiteral("efiling/window/Tf08xml.h")));
    EXPECT_TRUE(tree.isWindowHeader(QStringLiteral("efiling/window/Tf08xml.h")));
    EXPECT_TRUE(tree.isWindowHeader(QStringLiteral("closing/run/TfKifzar_tarolt.h")));
    // Headers of window libraries that are not named after a window.
    EXPECT_TRUE(tree.isWindowHeader(QStringLiteral("personnel/record/pages/FormPages.h")));
    EXPECT_TRUE(tree.isWindowHeader(QStringLiteral("payroll/workbench/OverviewPage.h")));
    // Plain libraries beside them.
    EXPECT_FALSE(tree.isWindowHeader(QStringLiteral("closing/run/PaymentClosingData.h")));
    EXPECT_FALSE(tree.isWindowHeader(QStringLiteral("personnel/record/PersonList.h")));
    EXPECT_FALSE(tree.isWindowHeader(QStringLiteral("efiling/returns/WriterModes.h")));
}

TEST(SubsystemIncludes, NoSubsystemIncludesAnotherSubsystemsWindow)
{
    const QStringList offences = includesOfOtherSubsystemsWindows(SourceTree(QStringLiteral(ZRK_SOURCE_DIR)));
    EXPECT_TRUE(offences.isEmpty()) << offences.join(QLatin1Char('\n')).toStdString();
}

} // namespace
