#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {

// One from/to pair of drop-down lists on a list window's filter page.
struct RangePair {
    QString caption;
    QComboBox* from;
    QComboBox* to;
};

// A drop-down list of a range pair: named, at least minimumWidth pixels wide, twenty entries visible.
QComboBox* newRangeList(const QString& name, QWidget* parent, int minimumWidth);

// Lays the pairs out as the list windows show them: the caption on a row of its own (spanning
// captionSpan columns), then the "from" list with "- tól" and the "to" list with "- ig" beside it.
// Starts at the grid's row 0 and returns the first free row.
int addRangeRows(QGridLayout& grid, QWidget* page, const QList<RangePair>& pairs, int captionSpan = 2);

// One end of a code range on a filter page: the edit that takes the code and the label that names it.
struct CodeRangeEnd {
    QLineEdit* edit;
    QLabel* name;
};

// The object names of a range end's edit and label.
struct CodeRangeEndNames {
    QString edit;
    QString name;
};

// Lays out the code ranges one end a row, from the grid's row 0: the range's caption in column 0 of
// its first end's row, the edit (nine characters, 90 pixels wide) in column 1 and the name label (at
// least nameChars average characters wide) in column 2; with rangeWords "- tól" / "- ig" stand in
// column 2 and the name in column 3. Two ends per caption; returns the ends in the order of names.
QList<CodeRangeEnd> addCodeRangeRows(QGridLayout& grid, QWidget* page, const QStringList& captions,
                                     const QList<CodeRangeEndNames>& names, int nameChars,
                                     bool rangeWords = false);

// Shows the name that nameOf finds for the end's code and tells whether it found one. An empty code
// clears the label; a code without a name leaves the label as it was, so the last good name stays.
bool showCodeName(const CodeRangeEnd& end,
                  const std::function<std::optional<QString>(const QString&)>& nameOf);

} // namespace platform
