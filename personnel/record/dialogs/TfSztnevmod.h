#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class TfSzt1;

namespace platform {
class AcceptPanel;
}

// "Dolgozó nevének módosítása": changes the name and prefix of a person and, for a change of name
// (not the correction of a typing error), records the new name from its starting date. The name
// parts come from the person row at every set-up, so nothing of an earlier use is saved; a failed
// save keeps the dialog open with its entries.
class TfSztnevmod : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfSztnevmod(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Set-up for a person (its id as text): counts the window as open and fills the fields.
    void Init(const QString& personId);
    // "Rendben": true when saved (the dialog then closes).
    bool accept();
    // Whether the last showing ended with a save.
    bool saved() const { return saved_; }

private:
    WindowContext context_;
    int person_ = 0;
    bool saved_ = false;
    QLineEdit* eKod_ = nullptr;
    QLineEdit* eEnev_ = nullptr;
    QLineEdit* eVez_ = nullptr;
    QLineEdit* eKer1_ = nullptr;
    QLineEdit* eKer2_ = nullptr;
    QLineEdit* eNev_ = nullptr;
    QRadioButton* correction_ = nullptr;
    QRadioButton* change_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QDateEdit* deKezdete_ = nullptr;
    platform::AcceptPanel* panel_ = nullptr;

    void composeName();
    void showReason();
};

// Connects the record window's "Névmódosítás" to one dialog reused for every person: the dialog for
// the list's current person, then the list reopened on the same row.
void ConnectNameChange(TfSzt1& window);
