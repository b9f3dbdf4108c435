#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/saves/AddressBook.h"
#include "platform/ui/TaskWindow.h"

class QLabel;
class QLineEdit;

// "Cím karbantartó": one full address of a person (permanent, temporary or mailing). "Rendben" writes
// the address and its summary in the person row at once and closes; "Mégsem" closes. Created once and
// set up again with Init before each showing.
class TfCimkarb : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfCimkarb(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Keeps the person and the kind ("AL", "ID", "LE"), shows the kind's title, the personnel
    // number and the name, and reads the address into the fields (empty when there is none).
    void Init(int personId, const QString& kind, const QString& name, const QString& number);

    // The address as the fields hold it.
    Address fields() const;
    // True when the last showing closed with "Rendben".
    bool accepted() const { return accepted_; }

private:
    WindowContext context_;
    int personId_ = 0;
    QString kind_;
    bool accepted_ = false;
    bool filling_ = false;

    QLabel* lCim_ = nullptr;
    QLabel* lSzemely_ = nullptr;
    QLabel* lNev_ = nullptr;
    QLineEdit* eIrsz_ = nullptr;
    QLineEdit* eVaros_ = nullptr;
    QLineEdit* eUtca_ = nullptr;
    QLineEdit* eJelleg_ = nullptr;
    QLineEdit* eHazszam_ = nullptr;
    QLineEdit* eEpulet_ = nullptr;
    QLineEdit* eLepcso_ = nullptr;
    QLineEdit* eEmelet_ = nullptr;
    QLineEdit* eAjto_ = nullptr;

    void postcodeChanged();
    void btnOkClick();
};
