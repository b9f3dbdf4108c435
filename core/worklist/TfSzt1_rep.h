#pragma once

#include "core/ui/WindowContext.h"

#include <QChar>
#include <QWidget>

namespace platform {
class ReportPreview;
}

// The person printer. Created hidden at start-up; producers of person documents call
// PrintPersonDocuments, which shows the documents in the report preview.
class TfSzt1_rep : public QWidget {
    Q_OBJECT
public:
    explicit TfSzt1_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Shows the documents of the list id person by person in the layout of the code (any code
    // without a layout of its own: the default layout); order flag 0 orders the persons by
    // personnel number, 1 by name (see PersonDocumentsReport). Database errors reach the caller.
    platform::ReportPreview* PrintPersonDocuments(int listId, int orderFlag, QChar code);

private:
    WindowContext context_;
};
