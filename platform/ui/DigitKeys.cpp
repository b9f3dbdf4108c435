/*
 * Filters the key presses of a line edit before the edit sees them: returning true swallows the
 * key, returning false lets it through.
 */
#include "platform/ui/DigitKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

void DigitKeys::install(QLineEdit* field)
{
    field->installEventFilter(new DigitKeys(field));
}

bool DigitKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool erases = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    const QString text = key->text();
    // Enter, Tab and Escape carry control characters and the arrows carry no text, so they do not
    // count as typing.
    const bool types = !text.isEmpty() && text.at(0).isPrint();
    if (!erases && !types)
        return false;
    // The range is compared directly because QChar::isDigit would also accept digits of other
    // scripts.
    if (types && text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return false;
    QApplication::beep();
    return true;
}

} // namespace platform
