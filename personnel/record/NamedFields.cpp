/*
 * Reads and writes the record window's line edits by name through child, which calls missing, and
 * so throws, when no line edit has that name.
 */
#include "personnel/record/NamedFields.h"

#include <QLineEdit>

#include <stdexcept>

namespace namedfields {

void missing(const QString& name)
{
    throw std::logic_error(
        QStringLiteral("A személytörzs ablakában nincs „%1” nevű mező.").arg(name).toStdString());
}

QString lineText(TfSzt1& window, const QString& name)
{
    return child<QLineEdit>(window, name)->text();
}

void setLineText(TfSzt1& window, const QString& name, const QString& text)
{
    child<QLineEdit>(window, name)->setText(text);
}

} // namespace namedfields
