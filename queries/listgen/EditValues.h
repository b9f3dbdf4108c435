#pragma once

#include <QString>
#include <QVariant>

// The values the list definition's editors write: flags are 'I' or NULL, blank texts NULL.
namespace listgen {

inline QVariant NullText()
{
    return QVariant(QMetaType(QMetaType::QString));
}

inline QVariant NullInt()
{
    return QVariant(QMetaType(QMetaType::Int));
}

inline QVariant FlagValue(bool on)
{
    return on ? QVariant(QStringLiteral("I")) : NullText();
}

// The trimmed text, NULL when it is blank.
inline QVariant TextOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// A flag column read back: its trimmed text begins with 'I'.
inline bool IsFlagSet(const QString& value)
{
    return value.trimmed().startsWith(u'I');
}

} // namespace listgen
