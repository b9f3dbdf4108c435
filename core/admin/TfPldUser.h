#pragma once

#include "core/admin/InstanceUserLinks.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class TfPldUserKiv;

namespace platform {
class DataGrid;
class QueryModel;
} // namespace platform

// "Példány - Felhasználó összerendelés": the instances (or users) on the left, the users (or
// instances) linked to the current left row on the right. "Felvitel" links more through the picker,
// "Törlés" removes the current right row's link.
class TfPldUser : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfPldUser(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, lists the instances on the left; the caller shows it modally.
    void Init();

private:
    WindowContext context_;
    TDataModule1* dm_ = nullptr;
    TfPldUserKiv* ownPicker_ = nullptr;

    QComboBox* cbBal_;
    platform::DataGrid* gBal_;
    platform::QueryModel* balModel_;
    QLabel* label1_;
    platform::DataGrid* gJobb_;
    platform::QueryModel* jobbModel_;
    QPushButton* aFelvitel_;
    QPushButton* aTorol_;

    InstanceUserLinks::Kind leftKind() const;
    int leftId() const;
    void loadLeft();
    void loadRight();
    TfPldUserKiv& picker();
    void addLinks();
    void removeLink();
};
