#pragma once

#include "core/ui/WindowContext.h"

#include <QWidget>

// The printer of the private pension fund return, a holder window that is never shown: previews the
// summary sheet and the insert sheets of the return named by a hand-off row, then marks the return
// as sent.
class TfMnypfelad_rep : public QWidget {
    Q_OBJECT
public:
    explicit TfMnypfelad_rep(const WindowContext& context = {}, QWidget* parent = nullptr);

    // False when the hand-off row is missing (nothing is printed or marked).
    bool PrintReturn(int listId);

private:
    WindowContext context_;
};
