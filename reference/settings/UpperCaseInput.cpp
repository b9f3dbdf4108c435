/*
 * Swaps a typed lower-case character for its capital: the key press is swallowed and a new one
 * with the upper-case text is sent to the same field.
 */
#include "reference/settings/UpperCaseInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

UpperCaseInput::UpperCaseInput(QLineEdit* field) : QObject(field) {}

UpperCaseInput* UpperCaseInput::install(QLineEdit* field)
{
    // The field is the filter's parent, so the filter is deleted with it.
    auto* filter = new UpperCaseInput(field);
    field->installEventFilter(filter);
    return filter;
}

bool UpperCaseInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // The resent capital equals its own upper case and passes here, so the filter does not loop on
    // its own event.
    if (text.isEmpty() || !text.at(0).isPrint() || text == text.toUpper() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The capital goes in as if typed, so the field's own change signals fire.
    QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), text.toUpper(), key->isAutoRepeat(),
                      static_cast<ushort>(key->count()));
    QApplication::sendEvent(watched, &capital);
    return true;
}
