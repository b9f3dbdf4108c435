/*
 * Watches the key presses of a field and lets them through, refuses them with a beep, or replaces
 * them by their capital. Refusal is decided before capitalising, and returning true keeps the
 * original key press from the field.
 */
#include "reference/settings/KeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

KeyFilter::KeyFilter(QObject* parent, QString allowed, bool filters, bool toUpper)
    : QObject(parent), allowed_(std::move(allowed)), filters_(filters), toUpper_(toUpper)
{
}

KeyFilter* KeyFilter::install(QWidget* field, const QString& allowed, bool toUpper)
{
    // The field becomes the filter's parent and deletes it along with itself.
    auto* filter = new KeyFilter(field, allowed, true, toUpper);
    field->installEventFilter(filter);
    return filter;
}

KeyFilter* KeyFilter::upper(QWidget* field)
{
    auto* filter = new KeyFilter(field, QString(), false, true);
    field->installEventFilter(filter);
    return filter;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool backspace = key->key() == Qt::Key_Backspace;
    // Keys without a printable character (arrows, tab, delete, shortcuts) are not typed input.
    const bool typed = backspace || (!text.isEmpty() && text.at(0).isPrint() &&
                                     !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (!typed)
        return false;
    if (filters_ && (backspace || !allowed_.contains(text.at(0)))) {
        QApplication::beep();
        return true;
    }
    // The capital sent below passes through this filter again. It equals its own upper case, so it
    // is not sent a second time, but with filtering on it must itself be in allowed_.
    if (toUpper_ && !backspace && text != text.toUpper()) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // The capital goes in as if typed, so the field's own change signals fire.
            QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), text.toUpper());
            QApplication::sendEvent(edit, &capital);
            return true;
        }
    }
    return false;
}
