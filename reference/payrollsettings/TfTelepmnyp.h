#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QHash>

class QLabel;
class QLineEdit;

// "Bevallások állandó adatai": the company data of the declarations (contact person, contribution
// directorate, social-security number, activity code, seat address in its parts, mailing address).
// Each field is named "e" followed by its settings key (ePWK_SZEM, ePWLCIMV, ...). Shown beside the
// other windows, not modal.
class TfTelepmnyp : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTelepmnyp(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption, places the window at the main window's corner and
    // fills the labels and fields.
    void Init();

private:
    WindowContext context_;
    QHash<QString, QLineEdit*> fields_;
    QLabel* lNev_;
    QLabel* lCim_;
    QLineEdit* eCimi_;
    QLineEdit* eCimv_;

    void save();
};
