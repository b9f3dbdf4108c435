/*
 * Builds a row with two edits for the ends of a range, and a set of four such rows for a person
 * filter page. makeEnd() creates the widgets of one end and connects typing, the pick button and
 * loss of focus. setDefaults() stores the fallbacks, which effective() uses when an edit is blank,
 * so value() reads a blank end as its default. Changes of text, typed, picked or set by code,
 * reach the owner through edited().
 */
#include "core/picklist/CodeRangeRow.h"

#include "core/picklist/TfAltszur.h"
#include "core/ui/KeyFilter.h"
#include "database/SchemaModel.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/EventWatcher.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

CodeRangeRow::CodeRangeRow(const WindowContext& context, query::RangeKind kind, const QString& fromName,
                           const QString& toName, QWidget* parent)
    : CodeRangeRow(context, kind, fromName, toName, Look{}, parent)
{
}

CodeRangeRow::CodeRangeRow(const WindowContext& context, query::RangeKind kind, const QString& fromName,
                           const QString& toName, const Look& look, QWidget* parent)
    : QWidget(parent), context_(context), kind_(kind)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    from_ = makeEnd(fromName, look, true);
    to_ = makeEnd(toName, look, false);
    // from_ and to_ must both be filled before this loop, which lays out the widgets they point
    // to.
    for (const End* end : {&from_, &to_}) {
        layout->addWidget(end->edit);
        layout->addWidget(end->button);
        if (end->label)
            layout->addWidget(end->label);
        if (look.rangeWords)
            layout->addWidget(
                new QLabel(end == &from_ ? QStringLiteral("- tól") : QStringLiteral("- ig"), this));
        layout->addSpacing(8);
    }
    layout->addStretch();
}

// The edits are children, deleted by the QWidget destructor after from_ and to_ are already
// destroyed. A watcher still alive at that point could read their fallbacks, so the watchers are
// deleted here first.
CodeRangeRow::~CodeRangeRow()
{
    // Before the edits go: leaving a focused edit while the row is taken down restores nothing.
    qDeleteAll(exitWatchers_);
}

CodeRangeRow::End CodeRangeRow::makeEnd(const QString& name, const Look& look, bool isFrom)
{
    End end;
    end.edit = new QLineEdit(this);
    end.edit->setObjectName(name);
    if (query::CodeRange::isNumber(kind_)) {
        // Nine digits, at most 999999999, still fit a signed 32-bit integer.
        end.edit->setMaxLength(9);
        KeyFilter::install(end.edit, KeyFilter::digits, true);
        if (look.fixedNumberWidth)
            end.edit->setFixedWidth(90);
    } else {
        const int width = database::columnWidth(QStringLiteral("zrk_kszt"), QStringLiteral("nev"));
        // The limit follows the width of the name column in the schema; 40 is used when no
        // positive width is known.
        end.edit->setMaxLength(width > 0 ? width : 40);
        end.edit->setMinimumWidth(
            look.nameChars > 0 ? end.edit->fontMetrics().averageCharWidth() * look.nameChars : 300);
    }
    if (look.pushButtons) {
        auto* button = new QPushButton(QStringLiteral("..."), this);
        button->setFixedWidth(28);
        end.button = button;
    } else {
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("…"));
        end.button = button;
    }
    end.button->setObjectName(name + QStringLiteral("Button"));
    if (look.defaultLabels) {
        end.label = new QLabel(this);
        end.label->setObjectName(QStringLiteral("l") + name.mid(2));
        end.label->setStyleSheet(QStringLiteral("color: gray"));
    }
    QLineEdit* edit = end.edit;
    connect(edit, &QLineEdit::textChanged, this, [this] { Q_EMIT edited(); });
    connect(end.button, &QAbstractButton::clicked, this, platform::guarded([this, edit] { pick(edit); }));
    // The handler takes isFrom and looks up the member when focus is lost, because end is a local
    // that is returned by value. Defaults set later are therefore used too. Text of spaces alone
    // counts as empty.
    exitWatchers_.append(new platform::EventWatcher(edit, QEvent::FocusOut, [this, edit, isFrom] {
        if (edit->text().trimmed().isEmpty())
            edit->setText(isFrom ? from_.fallback : to_.fallback);
    }));
    return end;
}

void CodeRangeRow::pick(QLineEdit* edit)
{
    // The current text goes to the pick list, and its answer replaces the text; a changed text
    // emits edited() as typing does.
    edit->setText(TfAltszur::Pick(context_, query::CodeRange::pickListOf(kind_), edit->text()));
}

void CodeRangeRow::setDefaults(const QString& first, const QString& last)
{
    // Both fallbacks are stored before the edits change, so a slot on edited() already sees the
    // new defaults.
    from_.fallback = first;
    to_.fallback = last;
    for (const End* end : {&from_, &to_}) {
        if (end->label)
            end->label->setText(end->fallback);
    }
    setTexts(first, last);
}

void CodeRangeRow::setDefaultsShown(bool shown)
{
    for (const End* end : {&from_, &to_}) {
        if (end->label)
            end->label->setVisible(shown);
    }
}

void CodeRangeRow::setTexts(const QString& from, const QString& to)
{
    // Each edit that really changes emits edited() by itself. Going from 1-50 to 10-20, a listener
    // first sees 10-50 and then 10-20.
    from_.edit->setText(from);
    to_.edit->setText(to);
}

QString CodeRangeRow::effective(const End& end)
{
    // Trimming serves the test for emptiness alone: "  " gives the fallback, while " 12" is
    // returned with its space.
    return end.edit->text().trimmed().isEmpty() ? end.fallback : end.edit->text();
}

QString CodeRangeRow::fromText() const
{
    return effective(from_);
}

QString CodeRangeRow::toText() const
{
    return effective(to_);
}

query::CodeRange CodeRangeRow::value() const
{
    return {kind_, fromText(), toText()};
}

PersonRangeRows PersonRangeRows::add(const WindowContext& context, QGridLayout& grid, int& row,
                                     const CodeRangeRow::Look& look, const std::function<void()>& edited,
                                     int columnSpan)
{
    QWidget* page = grid.parentWidget();
    // Creates one caption and range row as children of the page. The row number advances in the
    // second addWidget, so both land on the same line: starting at row 3, the four ranges take 3
    // to 6 and leave row at 7.
    const auto range = [&](const QString& caption, query::RangeKind kind, const QString& from,
                           const QString& to) {
        auto* ranges = new CodeRangeRow(context, kind, from, to, look, page);
        // Using the row itself as the context object ends the connection when that row is deleted;
        // the callback is copied into the connection.
        QObject::connect(ranges, &CodeRangeRow::edited, ranges, edited);
        grid.addWidget(new QLabel(caption, page), row, 0);
        grid.addWidget(ranges, row++, 1, 1, columnSpan);
        return ranges;
    };
    using query::RangeKind;
    PersonRangeRows rows;
    rows.persons = range(QStringLiteral("Dolgozó :"), RangeKind::Person, QStringLiteral("cbSzemTol"),
                         QStringLiteral("cbSzemIg"));
    rows.names = range(QStringLiteral("Név  :"), RangeKind::PersonName, QStringLiteral("cbNevTol"),
                       QStringLiteral("cbNevIg"));
    rows.units = range(QStringLiteral("Szervezeti egység :"), RangeKind::Unit, QStringLiteral("cbSzervTol"),
                       QStringLiteral("cbSzervIg"));
    rows.places = range(QStringLiteral("Kifizető hely :"), RangeKind::PayingPlace,
                        QStringLiteral("cbKifhTol"), QStringLiteral("cbKifhIg"));
    return rows;
}
