#pragma once

#include "efiling/returns/ReturnError.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace efiling {

// Text for the content or an attribute of the authority's XML files: the characters that XML does not
// allow are dropped, "&", "<", ">" and '"' are escaped, and a character that Windows-1250 (the files'
// code page) lacks is written as a character reference, so no name turns into "?".
QString XmlEscape(const QString& text);

// n blanks.
QString Blanks(int n);

// `<tag>value</tag>` after the blanks, the value escaped.
QString ElementLine(int blanks, const QString& tag, const QString& value);

// One field of a form: `<mezo eazon="id">value</mezo>` after the blanks.
QString FieldLine(int blanks, const QString& id, const QString& value);

// The lines of one sheet (`nyomtatvany`) as they are appended to the file's line list. A field id is
// written once per sheet: a second field of the same id is left out, so two rules that both ask for
// one cell never give the receiver a doubled field.
class SheetLines {
public:
    explicit SheetLines(QStringList& output) : output_(output) {}

    void line(const QString& text) { output_.append(text); }
    void element(int blanks, const QString& tag, const QString& value)
    {
        line(ElementLine(blanks, tag, value));
    }
    // False when the id was written before on this sheet (nothing is appended then).
    bool field(int blanks, const QString& id, const QString& value);

    bool hasField(const QString& id) const { return written_.contains(id); }

private:
    QStringList& output_;
    QSet<QString> written_;
};

} // namespace efiling
