#pragma once

#include "core/ui/WindowContext.h"

#include <QWidget>

namespace platform {
class ReportPreview;
}

// The printer of the bank-account check list: shows the list kept under a work-list id in the
// preview. The window itself is never shown.
class TfBankszamos_rep : public QWidget {
    Q_OBJECT
public:
    explicit TfBankszamos_rep(const WindowContext& context = {}, QWidget* parent = nullptr);
    // Previews the check list of the list id; nothing (nullptr) when the id has no kept range.
    platform::ReportPreview* PrintCheckList(int listId);

private:
    WindowContext context_;
};
