#pragma once

#include "personnel/record/TfSzt1.h"

#include <QString>

// The record window's controls by their names, for the classes that join the window from outside (its
// field rules, its list pages, the entry of a new person). A name that is not there reads as empty and
// takes no text.
namespace namedfields {

template <class W> W* child(TfSzt1& window, const QString& name)
{
    return window.findChild<W*>(name);
}

// The text of the line edit of the name.
QString lineText(TfSzt1& window, const QString& name);
// The line edit of the name shows the text as it is.
void setLineText(TfSzt1& window, const QString& name, const QString& text);

} // namespace namedfields
