/*
 * Screens the key presses of one widget. install creates the filter as the field's child and hooks
 * it up; eventFilter then judges each press, where true swallows the key and false lets the field
 * handle it.
 */
#include "core/ui/KeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyFilter::KeyFilter(QWidget* field, const QString& allowed, bool backspace)
    : QObject(field), allowed_(allowed), backspace_(backspace)
{
}

KeyFilter* KeyFilter::install(QWidget* field, const QString& allowed, bool backspace)
{
    auto* filter = new KeyFilter(field, allowed, backspace);
    field->installEventFilter(filter);
    return filter;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tested before the modifiers and the text, because Ctrl+Backspace or Backspace's own control
    // character would otherwise pass whatever the flag says.
    if (key->key() == Qt::Key_Backspace) {
        if (backspace_)
            return false;
        QApplication::beep();
        return true;
    }
    // Shortcuts (Ctrl, Alt) and keys without text (arrows, Delete, Tab) pass.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = key->text();
    // Enter and Escape carry control characters as their text; these are not printable, so the
    // keys still reach the window.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // One character outside the allowed set drops the whole press.
    for (const QChar c : text)
        if (!allowed_.contains(c)) {
            QApplication::beep();
            return true;
        }
    return false;
}
