#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;

// The copy of a list: the list chosen in "Mit" under the name in "Mire", with its columns, filters
// and header and footer lines.
class TfLista_fej_masol : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfLista_fej_masol(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();
    // The copy's id when the dialog was confirmed, else the default.
    int ResultId(int defaultId) const { return confirmed_ ? copyId_ : defaultId; }

private:
    WindowContext context_;
    bool confirmed_ = false;
    int copyId_ = 0;
    QList<int> listIds_;
    QComboBox* cbMit_;
    QLineEdit* eMire_;
    QLabel* lId_;

    void bRendbenClick();
};
