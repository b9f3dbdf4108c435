/*
 * Colours fields by keeping a State for each one and deriving its look from the flags in it. Focus
 * changes and the marking methods only set flags and the tool tip, then call paint, which alone
 * saves, changes or restores the palette. State entries are created on first use and dropped when
 * the field is destroyed.
 */
#include "platform/ui/FieldColours.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace platform {

namespace {

bool isTick(const QWidget* w)
{
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

bool isField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || isTick(w);
}

// A tick control shows its background through the Window role, which is painted only with
// auto-fill on; the others use Base, and a combo box also Button for its closed face.
void setBackground(QWidget* field, const QColor& colour)
{
    QPalette p = field->palette();
    if (isTick(field)) {
        field->setAutoFillBackground(true);
        p.setColor(QPalette::Window, colour);
    } else {
        p.setColor(QPalette::Base, colour);
        if (qobject_cast<QComboBox*>(field))
            p.setColor(QPalette::Button, colour);
    }
    field->setPalette(p);
}

} // namespace

FieldColours::FieldColours(QWidget* window) : QObject(window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, &FieldColours::focusChanged);
}

QWidget* FieldColours::colouredField(QWidget* w)
{
    // Spin boxes, date edits and editable combo boxes give the focus to an inner line edit.
    for (QWidget* candidate = w; candidate; candidate = candidate->parentWidget()) {
        // Only w and its direct parent are tried, so a line edit merely standing somewhere inside
        // a larger composite is still treated as a field itself.
        if (qobject_cast<QAbstractSpinBox*>(candidate) || qobject_cast<QComboBox*>(candidate))
            return candidate;
        if (candidate != w)
            break;
    }
    return w && isField(w) ? w : nullptr;
}

QColor FieldColours::shownColour(const QWidget* field)
{
    return field->palette().color(isTick(field) ? QPalette::Window : QPalette::Base);
}

FieldColours::State& FieldColours::state(QWidget* field)
{
    auto it = states_.find(field);
    if (it == states_.end()) {
        it = states_.insert(field, State{});
        // Without this, a new widget at the same address would inherit the flags of the destroyed
        // one.
        connect(field, &QObject::destroyed, this, [this, field] { states_.remove(field); });
    }
    return it.value();
}

void FieldColours::markInvalid(QWidget* field, const QString& reason)
{
    State& s = state(field);
    // Marking again with another reason must not save the first reason as the field's own tool
    // tip.
    if (!s.marked)
        s.toolTip = field->toolTip();
    s.marked = true;
    field->setToolTip(reason);
    paint(field);
}

void FieldColours::clearInvalid(QWidget* field)
{
    auto it = states_.find(field);
    if (it == states_.end() || !it->marked)
        return;
    it->marked = false;
    field->setToolTip(it->toolTip);
    paint(field);
}

bool FieldColours::isMarkedInvalid(const QWidget* field) const
{
    auto it = states_.constFind(const_cast<QWidget*>(field));
    // Looks up without state(), so asking creates no entry.
    return it != states_.constEnd() && it->marked;
}

void FieldColours::exclude(QWidget* field)
{
    // Exclusion stops only the focus colour; an invalid mark still shows.
    state(field).excluded = true;
    paint(field);
}

void FieldColours::setMarkClearedOnLeave(QWidget* field, bool cleared)
{
    state(field).clearMarkOnLeave = cleared;
}

void FieldColours::focusChanged(QWidget* old, QWidget* now)
{
    QWidget* left = colouredField(old);
    QWidget* entered = colouredField(now);
    // Focus moving between a spin box and its inner edit gives the same field twice, and nothing
    // changes.
    if (left == entered)
        return;
    // The signal comes from the whole application, so fields outside this window are ignored.
    if (left && window_->isAncestorOf(left)) {
        State& s = state(left);
        s.focused = false;
        if (s.marked && s.clearMarkOnLeave) {
            s.marked = false;
            left->setToolTip(s.toolTip);
        }
        paint(left);
    }
    if (entered && window_->isAncestorOf(entered)) {
        state(entered).focused = true;
        paint(entered);
    }
}

// The own look is saved only on the step from uncoloured to coloured. For example, a field gets
// the focus (saved, yellow), is marked (fuchsia, not saved again), loses the focus (still fuchsia)
// and is cleared: the palette put back is the one from before the yellow.
void FieldColours::paint(QWidget* field)
{
    State& s = state(field);
    const bool focusColoured = s.focused && !s.excluded;
    if (!s.marked && !focusColoured) {
        if (s.coloured) {
            field->setPalette(s.palette);
            field->setAutoFillBackground(s.autoFill);
            s.coloured = false;
        }
        return;
    }
    if (!s.coloured) {
        s.palette = field->palette();
        s.autoFill = field->autoFillBackground();
        s.coloured = true;
    }
    // The mark outranks the focus, so an invalid field stays fuchsia while it is being edited.
    if (s.marked)
        setBackground(field, invalidColour);
    else
        setBackground(field, isTick(field) ? checkBoxFocusColour : focusColour);
}

} // namespace platform
