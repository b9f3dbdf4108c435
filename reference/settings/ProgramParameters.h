#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program parameters of an instance: every settings key of the parameters window with its page,
// tab, caption, stored type and length and the input it takes.
namespace programparameters {

enum class Input {
    Free,       // any character
    YesNo,      // 'I' and 'N' only
    Digits,     // '0' to '9' only
    OS,         // 'O' and 'S' only
    MP,         // 'M' and 'P' only
    OneToThree, // '1', '2' and '3' only
    Check,      // a check box: "I" when checked, else "N"
    Format,     // the transfer-file format list: the stored value is the position
    CodePage,   // the code-page choice: "1250" or "852"
    Auto,       // automatic numbering: free, upper, one character, shown as "N" unless "I"
    ReadOnly,   // shown greyed, not editable, stored as loaded
};

struct Parameter {
    QString key;
    int page;    // 0 "Személytörzs" .. 7 "Számfejtés"
    QString tab; // the tab inside the page (empty on pages without tabs)
    QString caption;
    QString hint;
    Input input;
    QString type;  // "C" text or "N" number, written when the row is inserted
    int length;    // written when the row is inserted
    int maxLength; // 0: no limit
    bool upper;    // typed letters become capitals
};

// The eight top pages.
const QStringList& pageNames();
// The tabs of a page in their order (empty for a page without tabs).
QStringList tabNames(int page);
// Every parameter, in the order of the fields on their pages and tabs.
const QList<Parameter>& parameters();
const Parameter& parameter(const QString& key);
// The keys that "Rendben" stores for a top page, in their order.
QStringList savedKeys(int page);

// The entries of the transfer-file format list.
const QStringList& formatNames();
// The list position that a stored format value selects (0 for a value that is not 0 to 4).
int formatIndex(const QString& stored);
// "I" stays "I"; anything else shows as "N".
QString autoNumberingShown(const QString& stored);
// The code page a stored value selects: "852" or "1250".
QString codePage(const QString& stored);

// The six sick-pay keys that hold comma-separated pay-element codes.
inline const QString payElementListHint =
    QStringLiteral("A jogcímeket \",\" (vesszővel) kell elvállasztani egymástól, szóköz ne legyen köztük.");

} // namespace programparameters
