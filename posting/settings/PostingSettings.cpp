#include "posting/settings/PostingSettings.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "reference/settings/CompanySettings.h"

namespace posting {

namespace {

// Derives the four keys from one stem: "PWEUJ" gives PWEUJT for debit, PWEUJK for credit, and
// PWEUJ3 and PWEUJ4 for the two dimension flags. The caption goes through UTF-8 because of its
// accented letters.
ContributionRow row(const char* caption, const char* stem, bool stored)
{
    const QString s = QString::fromLatin1(stem);
    return {QString::fromUtf8(caption), s + QLatin1Char('T'), s + QLatin1Char('K'),
            s + QLatin1Char('3'),       s + QLatin1Char('4'), stored};
}

const QString flagYes = QStringLiteral("I");
const QString flagNo = QStringLiteral("N");

QString flag(bool on)
{
    return on ? flagYes : flagNo;
}

} // namespace

// Built on the first call and then shared, so the returned reference stays valid. Positions
// matter: caption() and captionEnabled() test fixed indexes, and the window builds its rows by
// index, so a row inserted anywhere but at the end shifts those rules.
const QList<ContributionRow>& contributionRows()
{
    static const QList<ContributionRow> rows{
        row("Egészségbiztosítási járulék :", "PWEUJ", false),
        row("Egészségbiztosítási járulék (pénzbeli):", "PWEPJ", false),
        row("Nyugdíjbiztosítási járulék :", "PWNYJ", false),
        row("Munkaadói járulék :", "PWMAJ", false),
        row("Egészségügyi hozzájárulás :", "PWEUH", false),
        row("Szakképzési  hozzájárulás :", "PWMSH", false),
        row("27%-os egészségügyi  hozzájárulás :", "PW11H", false),
        row("27%-os egészségügyi  hozzájárulás :", "PW25H", false),
        row("Startkártyás járuléka (10% és 20%)", "PWSTART", false),
        row("25%-os SZJA", "PW25SZJA", true),
        row("Bérenkívüli juttatások szja (* 1.19 * 16%)", "PWBRNKV", true),
        row("Korkedvezmény biztosítási járulék", "PWJKORKEDV", true),
        row("SZOCHO kedvezmény 2015 ", "PWSZOCHO", true),
        row("SZOCHO term személyhez nem köthető ( 2019-)", "PWSZONOTERM", true),
        row("Egyszerűsített közteherviselési hozz. (EKHO)", "PWEKHO", true),
        row("SZÉP kártya szja", "PWSZEPSZJA", true),
        row("Cég által fizetendő SZOCHO", "PWFSZOCHO", true),
        row("Cég által fizetendő TBJ", "PWFTBJ", true),
    };
    return rows;
}

QString PostingSettings::classText(const std::array<bool, 10>& classes)
{
    QString text;
    for (bool on : classes)
        text += on ? QLatin1Char('I') : QLatin1Char('N');
    return text;
}

std::array<bool, 10> PostingSettings::classesOf(const QString& stored)
{
    std::array<bool, 10> classes{};
    for (int k = 0; k < 10; ++k)
        classes[k] = k < stored.size() && stored.at(k) == QLatin1Char('I');
    return classes;
}

QString PostingSettings::caption(int row, const QString& year)
{
    const QString y = year.trimmed();
    // Text comparison gives the numeric order as long as the years have four digits.
    const bool before2012 = y.isEmpty() || y < QLatin1String("2012");
    // Index 2 is the pension row: "2011" keeps its table caption, "2012" gives the first text and
    // "2015" the second.
    if (row == 2 && !before2012)
        return y == QLatin1String("2012") ? QStringLiteral("SZOCHO 2012 : ")
                                          : QStringLiteral("SZOCHO 2012-től : ");
    // Index 6 changes a year later than index 2: "2012" still shows the 27% caption, "2013" the
    // 14% one.
    if (row == 6 && !before2012 && y != QLatin1String("2012"))
        return QStringLiteral("14%-os egészségügyi  hozzájárulás : : ");
    return contributionRows().at(row).caption;
}

// From 2012 on, indexes 0, 1 and 3 are shown disabled; before that, or with no year, every row is
// enabled.
bool PostingSettings::captionEnabled(int row, const QString& year)
{
    const QString y = year.trimmed();
    const bool before2012 = y.isEmpty() || y < QLatin1String("2012");
    return before2012 || (row != 0 && row != 1 && row != 3);
}

QChar PostingSettings::groupingLetter(QChar typed, bool* rejected)
{
    const QChar up = typed.toUpper();
    const bool ok = up == QLatin1Char('O') || up == QLatin1Char('J') || up == QLatin1Char('T');
    if (rejected)
        *rejected = !ok;
    // The fallback letter is returned even on rejection, so a caller can put the result straight
    // into the field: 'j' gives J, 'x' gives O with `rejected` set.
    return ok ? up : QLatin1Char('O');
}

QChar PostingSettings::primaryClass6Letter(QChar typed, bool* rejected)
{
    const QChar up = typed.toUpper();
    const bool ok = up == QLatin1Char('I') || up == QLatin1Char('N');
    if (rejected)
        *rejected = !ok;
    return ok ? up : QLatin1Char('N');
}

PostingSettingsValues PostingSettings::load() const
{
    const auto read = [this](const QString& key) { return companysettings::ReadSetting(instance_, key); };
    PostingSettingsValues v;
    v.year = read(QStringLiteral("PWNAPEV"));
    v.grouping = read(QStringLiteral("PWFGYUJT"));
    v.primaryClass6 = read(QStringLiteral("PWFK6"));
    v.fileLocation = read(QStringLiteral("PWFKDIR"));
    v.allocationLocation = read(QStringLiteral("PWFELODIR"));
    for (int d = 0; d < 3; ++d) {
        v.requiredClasses[d] = classesOf(read(QStringLiteral("PWDIM%1SOR").arg(d + 2)));
        // Anything but an exact "I", an empty value included, reads as not used. For d = 0 the
        // keys are PWDIM2SOR and PWDIM2.
        v.dimensionUsed[d] = read(QStringLiteral("PWDIM%1").arg(d + 2)) == flagYes;
    }
    for (const ContributionRow& row : contributionRows())
        v.rows.append({read(row.debitKey), read(row.creditKey), read(row.thirdKey) == flagYes,
                       read(row.fourthKey) == flagYes});
    return v;
}

// The year is not written back, being read for the captions only. An exception on the way leaves
// before commit() is reached.
QStringList PostingSettings::save(const PostingSettingsValues& v) const
{
    platform::TransactionGuard transaction(instance_);
    const InstanceSettings settings(instance_);
    QStringList missing;
    // A missing key is noted and skipped rather than ending the save, so the other settings are
    // still written.
    const auto update = [&](const QString& key, const QString& value) {
        if (!settings.exists(key)) {
            missing << key;
            return;
        }
        companysettings::WriteSetting(instance_, value, key);
    };
    const auto store = [&](const QString& key, const QString& value, int length) {
        settings.store(key, QStringLiteral("C"), value, length, nextId_);
    };
    update(QStringLiteral("PWFGYUJT"), v.grouping);
    update(QStringLiteral("PWFK6"), v.primaryClass6);
    update(QStringLiteral("PWFKDIR"), v.fileLocation);
    update(QStringLiteral("PWFELODIR"), v.allocationLocation);
    for (int d = 0; d < 3; ++d)
        update(QStringLiteral("PWDIM%1SOR").arg(d + 2), classText(v.requiredClasses[d]));
    const QList<ContributionRow>& rows = contributionRows();
    // The double bound tolerates a value list shorter than the table; the rows beyond it keep
    // their stored values.
    for (int i = 0; i < rows.size() && i < v.rows.size(); ++i) {
        if (!rows.at(i).accountsStored) {
            update(rows.at(i).debitKey, v.rows.at(i).debit);
            update(rows.at(i).creditKey, v.rows.at(i).credit);
        }
    }
    for (int i = 0; i < rows.size() && i < v.rows.size(); ++i) {
        if (rows.at(i).accountsStored) {
            // The length of 9 matches the limit of the account fields in the window.
            store(rows.at(i).debitKey, v.rows.at(i).debit, 9);
            store(rows.at(i).creditKey, v.rows.at(i).credit, 9);
        }
    }
    for (int d = 0; d < 3; ++d)
        store(QStringLiteral("PWDIM%1").arg(d + 2), flag(v.dimensionUsed[d]), 1);
    // The dimension flags are stored for all rows, also for those whose accounts are update-only.
    for (int i = 0; i < rows.size() && i < v.rows.size(); ++i) {
        store(rows.at(i).thirdKey, flag(v.rows.at(i).third), 1);
        store(rows.at(i).fourthKey, flag(v.rows.at(i).fourth), 1);
    }
    transaction.commit();
    return missing;
}

} // namespace posting
