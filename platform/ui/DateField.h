#pragma once

#include "platform/text/DateEntry.h"

#include <QDate>
#include <QLineEdit>

namespace platform {

// The program's date entry: takes the forms a clerk types (DateEntry), shows a typed date in the
// program's form "yyyy.MM.dd" once the field is left, and keeps a text that is no date as typed, so
// that the save refuses it naming the field (caption) instead of storing no date.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    // caption: the field's name in messages ("Belépés").
    explicit DateField(const QString& name = {}, const QString& caption = {}, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

    DateEntry entry() const { return DateEntry::read(text()); }
    // The date shown; invalid when the field is empty or holds no date.
    QDate date() const { return entry().date(); }
    // Shows the date in the program's form; an invalid one empties the field.
    void setDate(const QDate& date);

    // "A(z) „Belépés” mezőben nem dátum áll ..." for a field whose text is no date.
    static QString notADateMessage(const QString& caption, const QString& typed);
    // The first enabled date field under root whose text is no date, or null.
    static DateField* firstNotADate(const QWidget* root);

private:
    QString caption_;
};

} // namespace platform
