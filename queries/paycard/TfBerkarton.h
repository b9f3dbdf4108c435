#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "queries/paycard/PayCardSelection.h"

#include <memory>

class PersonRangeLists;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The pay-card selection: the yearly wage and tax card of the persons within four ranges, chosen from
// drop-down lists that hold every person and code. "Lista indul" lets ZRK_bak3 fill the cards and
// prints them with the pay-card printer. It has no menu entry.
class TfBerkarton : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfBerkarton(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfBerkarton() override;

    // The set-up: the years (the current payroll year chosen), the eight lists (every "from" on its
    // first entry, every "to" on its last), the order and the person list.
    void Init();
    void BuildPersonSelection();
    void btnOkKifhClick();

    int listedPersons() const { return personCount_; }
    queries::PayCardChoice choice() const;

private:
    WindowContext context_;
    int personCount_ = 0;
    QComboBox* cbEv_;
    std::unique_ptr<PersonRangeLists> ranges_;
    QRadioButton* rbAzonosito_;
    QRadioButton* rbNev_;
    QTableWidget* dbgJt_;
    QLabel* lKis_;
    QWidget* pnlGombok_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;

    TDataModule1& dm();
    void rangeChosen();
};
