#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "student/firms/FirmRegister.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// "Cégtörzs": the client firms at which students work. A list on the left, the current firm's fields
// on the right, "Felvitel", "Módosítás", "Törlés" that turn into "Rendben" / "Mégsem" while a change is
// pending. Deleting skips the entry checks and refuses a firm that other rows still name.
class TfCegtorzs : public platform::TaskWindow {
    Q_OBJECT
public:
    enum Action { None = 0, Insert = 1, Change = 2, Delete = 3 };

    explicit TfCegtorzs(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();

    bool isEditing() const { return editing_; }
    Action action() const { return action_; }
    int currentRow() const;

protected:
    bool canClose() override;

private:
    WindowContext context_;
    QList<student::Firm> firms_;
    bool editing_ = false;
    Action action_ = None;

    QTableWidget* grid_;
    QLabel *lAdoszam_, *lMegnevezes_;
    QLineEdit *eMegnevezes_, *eSzekhely_, *eTelephely_, *eNytszam_, *eAdoszam_, *eUgyintezo_, *eTelefon_,
        *eErtekhatar_;
    QWidget *actionPanel_, *acceptPanel_;
    QPushButton *bFelvitel_, *bModosit_, *bTorles_, *bOk_, *bNem_, *bVege_, *bSzures_;

    student::FirmRegister store();
    void reload(int row);
    void loadFields();
    void updateEditState();
    void start(Action action);
    void accept();
    void cancel();
    QList<QLineEdit*> fields() const;
};
