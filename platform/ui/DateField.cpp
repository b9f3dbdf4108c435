/*
 * Keeps the typed text as the field's only value and reads it through DateEntry whenever it is
 * asked for. Leaving the field, or setDate, rewrites the text in the shown form.
 */
#include "platform/ui/DateField.h"

namespace platform {

DateField::DateField(const QString& name, const QString& caption, QWidget* parent)
    : QLineEdit(parent), caption_(caption)
{
    if (!name.isEmpty())
        setObjectName(name);
    setMaxLength(14);
    setPlaceholderText(QStringLiteral("éééé.hh.nn"));
    connect(this, &QLineEdit::editingFinished, this, [this] {
        const DateEntry typed = entry();
        // A text already in the shown form is not set again, because setText also clears the undo
        // history.
        if (typed.isDate() && text() != DateEntry::shown(typed.date()))
            setText(DateEntry::shown(typed.date()));
    });
}

void DateField::setDate(const QDate& date)
{
    setText(DateEntry::shown(date));
}

QString DateField::notADateMessage(const QString& caption, const QString& typed)
{
    // Both values go in through one arg call, so a "%2" typed by the user is not taken for a
    // placeholder.
    return QStringLiteral("A(z) „%1” mezőben nem dátum áll: „%2”.\nKérem, év.hó.nap formában adja meg "
                          "(például 2020.09.01 vagy 20200901)!")
        .arg(caption, typed.trimmed());
}

DateField* DateField::firstNotADate(const QWidget* root)
{
    if (!root)
        return nullptr;
    for (DateField* field : root->findChildren<DateField*>()) {
        // Fields that the user cannot edit are passed over.
        if (field->isEnabled() && !field->isReadOnly() &&
            field->entry().state() == DateEntry::State::NotADate)
            return field;
    }
    return nullptr;
}

} // namespace platform
