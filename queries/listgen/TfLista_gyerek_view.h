#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QPlainTextEdit;

// "Select": shows a text (a list's statement) read-only; "Ok" closes it.
class TfLista_gyerek_view : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfLista_gyerek_view(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init(const QString& text);
    QString text() const;

private:
    WindowContext context_;
    QPlainTextEdit* memo_;
};
