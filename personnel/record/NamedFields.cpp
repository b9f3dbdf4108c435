#include "personnel/record/NamedFields.h"

#include <QLineEdit>

namespace namedfields {

QString lineText(TfSzt1& window, const QString& name)
{
    auto* e = child<QLineEdit>(window, name);
    return e ? e->text() : QString();
}

void setLineText(TfSzt1& window, const QString& name, const QString& text)
{
    if (auto* e = child<QLineEdit>(window, name))
        e->setText(text);
}

} // namespace namedfields
