#pragma once

#include "core/admin/InstanceRegister.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataModule1;

namespace platform {
class DataGrid;
class QueryModel;
} // namespace platform

// "Példányok karbantartása": the register of the instances. Browsing ('Q') shows the current row;
// "Új" enters a new instance ('I'), "Módosít" renames or bars the current one ('U'); "Rendben" checks
// and writes, "Mégsem" drops the edits. The physical database name is editable and testable ("Teszt")
// only for a new instance.
class TfPld : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfPld(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, browses and reads the instances; the caller shows it modally.
    void Init();

    QChar state() const { return state_; }

protected:
    bool canClose() override;

private:
    WindowContext context_;
    TDataModule1* dm_ = nullptr;
    QChar state_ = u'Q';

    platform::DataGrid* gAlap_;
    platform::QueryModel* model_;
    QLineEdit* eNev_;
    QLineEdit* eFizNev_;
    QCheckBox* cbEler_;
    QPushButton* bElso_;
    QPushButton* bMasodik_;
    QPushButton* aTeszt_;

    InstanceRegister instances() const;
    void reopen(int row);
    void showCurrent();
    void setControls();
    void first();  // "Új" or "Rendben"
    void second(); // "Módosít" or "Mégsem"
    void accept();
    void test();
};
