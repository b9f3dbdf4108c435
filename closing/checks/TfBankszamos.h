#pragma once

#include "closing/checks/BankCheckList.h"
#include "core/ui/WindowContext.h"
#include "personnel/lists/PersonnelList.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <memory>

class QAction;
class QButtonGroup;
class QComboBox;
class PersonRangeLists;
class QPushButton;
namespace platform {
class DataGrid;
class QueryModel;
} // namespace platform

// "Bankszámos ellenörző lista": the user narrows the persons by personnel number, name, organisational
// unit and pay place (each a pair of drop-down lists), orders them by personnel number or name, and
// prints the transfer accounts of the persons in the range ("Lista indul": the range goes to the work
// list through ZRK_ures and TfBankszamos_rep prints the check list).
class TfBankszamos : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfBankszamos(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfBankszamos() override;

    // Counts the window as open, sets the caption and fills the eight lists (first entry in every
    // "from", last in every "to") and the order by personnel number; the caller shows the window.
    void Init();
    // Re-queries the person list from the eight lists and the order.
    void RefreshPersonList();
    closing::BankCheckList::Range range() const;
    // "Lista indul".
    void aListaIndulExecute();
    // The list id of the last "Lista indul" (0 before the first).
    int lastListId() const { return lastListId_; }

private:
    WindowContext context_;
    int lastListId_ = 0;

    platform::DataGrid* DBGrid1_;
    platform::QueryModel* model_;
    std::unique_ptr<PersonRangeLists> ranges_;
    QButtonGroup* RadioGroup1_;
    QAction* aListaIndul_;
    QPushButton* bListaIndul_;

    void dsKsztDataChange();
};
