#pragma once

#include "core/ui/WindowContext.h"

#include <QChar>
#include <QWidget>

namespace platform {
class ReportPreview;
}

// The list printer. Created hidden at start-up; producers of work lists call PrintWorkList, which
// shows the list in the report preview (from where the user prints or exports).
class TfJcAnal_rep : public QWidget {
    Q_OBJECT
public:
    explicit TfJcAnal_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Shows the rows of the list id in the layout of the code (see WorkListReport). An unknown code
    // shows nothing and returns nullptr. Database errors reach the caller.
    platform::ReportPreview* PrintWorkList(int listId, QChar code);

private:
    WindowContext context_;
};
