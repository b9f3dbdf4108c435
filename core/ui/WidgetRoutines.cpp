/*
 * Small helpers for focus, messages and window size; the messages go through the current
 * platform::Dialogs.
 */
#include "core/ui/WidgetRoutines.h"

#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QWidget>

void SafeFocus(QWidget* control)
{
    if (!control)
        return;
    const QWidget* form = control->window();
    if (!form || !form->isVisible() || !control->isVisible() || !control->isEnabled() ||
        control->focusPolicy() == Qt::NoFocus)
        return;
    control->setFocus(Qt::OtherFocusReason);
}

void ShowFieldError(const QString& message, QWidget* field, bool& ok)
{
    platform::Dialogs::current().information(message);
    SafeFocus(field);
    // The flag is only ever cleared here, so one flag can run through several field checks if the
    // caller starts it at true.
    ok = false;
}

void DebugMessage(const QString& message)
{
    // Looked up on each call, so diagnostics can be switched while the program runs.
    if (QFileInfo::exists(DebugMarkerFile))
        platform::Dialogs::current().information(message);
}

void FitFormToPanel(QWidget* form, QWidget* panel, bool& busy)
{
    // Raised before the resize, which can call the form's resize handler at once. A panel of 400 x
    // 300 gives a form of 430 x 350.
    busy = true;
    const QSize size(panel->width() + 30, panel->height() + 50);
    // The windows cannot be resized by the user; the fixed size moves with the panel.
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(size);
    else
        form->resize(size);
    panel->move(2, 2);
    busy = false;
}
