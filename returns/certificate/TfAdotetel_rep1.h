#pragma once

#include "core/ui/WindowContext.h"

#include <QWidget>

// The printer of the 2009 tax-credit declaration (kind 1) and the 2008 special-tax certificate (kind
// 2), a holder window that is never shown.
class TfAdotetel_rep1 : public QWidget {
    Q_OBJECT
public:
    explicit TfAdotetel_rep1(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Opens the preview (not modal); kind 2 without a person row, or another kind, previews nothing and
    // returns false.
    bool PrintList(int listId, int kind);

private:
    WindowContext context_;
};
