#pragma once

#include "core/ui/WindowContext.h"

#include <QString>
#include <QWidget>

namespace platform {
class ReportPreview;
}

// The holder of the user-defined list's printout, created hidden at start-up and never shown itself:
// PrintList shows a rendered run in the report preview, from which the user prints or exports.
class TfLista_rep : public QWidget {
    Q_OBJECT
public:
    explicit TfLista_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // The run of the list in the portrait layout, or the landscape one for orientation "F".
    // Database errors reach the caller.
    platform::ReportPreview* PrintList(int listId, int renderId, const QString& orientation);

private:
    WindowContext context_;
};
