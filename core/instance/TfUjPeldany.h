#pragma once

#include "core/login/LoginDirectory.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataModule1;

// "Példány váltás": moves the signed-in user to another instance without a restart. Shows the current
// instance and a list of the others; "Kiválasztás" switches and closes, "Kilépés" closes.
class TfUjPeldany : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfUjPeldany(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Lists the user's instances on the context's data module and counts the window as open; the
    // caller then shows it modally.
    void Init();
    void Init(TDataModule1& dm);

    // Whether the last showing ended with a successful switch.
    bool Switched() const { return switched_; }

    const WindowContext& context() const { return context_; }

private:
    WindowContext context_;
    TDataModule1* dm_ = nullptr;
    QList<InstancePair> pairs_;
    bool switched_ = false;

    QLineEdit* eJelenlegi_;
    QComboBox* cbUj_;
    QPushButton* bKilepes_;
    QPushButton* bKivalasztas_;

    void updateChoice();
    void choose();
};

// The main window's "Példány váltás": refused with a message while a task window is open; otherwise
// sets up the window, shows it modally and returns whether the instance was switched.
bool OpenInstanceSwitch(TfUjPeldany& window);
