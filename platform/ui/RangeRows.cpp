/*
 * Builds the from/to rows of a filter page, either from ready-made drop-down lists or from code
 * edits with a name label beside each. Both layout functions start at row 0, so each needs the top
 * rows of its grid to itself. The ends that addCodeRangeRows returns are what showCodeName takes
 * later to look up a typed code and fill its label.
 */
#include "platform/ui/RangeRows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace platform {

QComboBox* newRangeList(const QString& name, QWidget* parent, int minimumWidth)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(minimumWidth);
    combo->setMaxVisibleItems(20);
    return combo;
}

int addRangeRows(QGridLayout& grid, QWidget* page, const QList<RangePair>& pairs, int captionSpan)
{
    int row = 0;
    // Each pair takes three rows, so the second caption lands in row 3 and two pairs return 6.
    for (const RangePair& pair : pairs) {
        grid.addWidget(new QLabel(pair.caption, page), row, 0, 1, captionSpan);
        grid.addWidget(pair.from, row + 1, 0);
        grid.addWidget(new QLabel(QStringLiteral("- tól"), page), row + 1, 1);
        grid.addWidget(pair.to, row + 2, 0);
        grid.addWidget(new QLabel(QStringLiteral("- ig"), page), row + 2, 1);
        row += 3;
    }
    return row;
}

QList<CodeRangeEnd> addCodeRangeRows(QGridLayout& grid, QWidget* page, const QStringList& captions,
                                     const QList<CodeRangeEndNames>& names, int nameChars, bool rangeWords)
{
    const int nameColumn = rangeWords ? 3 : 2;
    QList<CodeRangeEnd> ends;
    for (int i = 0; i < names.size(); ++i) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(names.at(i).edit);
        edit->setMaxLength(9);
        edit->setFixedWidth(90);
        auto* name = new QLabel(page);
        name->setObjectName(names.at(i).name);
        name->setMinimumWidth(name->fontMetrics().averageCharWidth() * nameChars);
        // Even indexes are the "from" ends. Names 0 and 1 share caption 0, names 2 and 3 share
        // caption 1, so four names need two captions.
        if (i % 2 == 0)
            grid.addWidget(new QLabel(captions.at(i / 2), page), i, 0);
        grid.addWidget(edit, i, 1);
        if (rangeWords) {
            const QString word = i % 2 == 0 ? QStringLiteral("- tól") : QStringLiteral("- ig");
            grid.addWidget(new QLabel(word, page), i, 2);
        }
        grid.addWidget(name, i, nameColumn);
        ends.append({edit, name});
    }
    return ends;
}

bool showCodeName(const CodeRangeEnd& end,
                  const std::function<std::optional<QString>(const QString&)>& nameOf)
{
    const QString value = end.edit->text();
    if (value.isEmpty()) {
        end.name->clear();
        return false;
    }
    const std::optional<QString> name = nameOf(value);
    if (name)
        end.name->setText(*name);
    // The lookup decides the result, not the text: a name that was found but is empty still counts
    // as found.
    return name.has_value();
}

} // namespace platform
