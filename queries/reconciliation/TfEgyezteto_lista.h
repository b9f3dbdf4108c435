#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "queries/reconciliation/ReconciliationData.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// The reconciliation list: the clerk chooses a payment closing; "Lista indul" lets ZRK_egyeztetolista
// fill a new work list for it and shows the list in the preview. The person list shows who had items
// in the closing, ordered as the page "Rendezettség" says at the refresh.
class TfEgyezteto_lista : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfEgyezteto_lista(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();
    void btnOkKifhClick();

    int listedPersons() const { return personCount_; }
    // The work list of the last run (0 before the first).
    int lastListId() const { return lastListId_; }

private:
    WindowContext context_;
    QList<queries::ReconciliationClosing> closings_;
    int personCount_ = 0;
    int lastListId_ = 0;

    QTabWidget* PageControl1_;
    QTableWidget* dbgNaplo_;
    QLineEdit* eIdoszak_;
    QLineEdit* eKifizetes_;
    QLineEdit* eMegjegyzes_;
    QRadioButton* rbAzonosito_;
    QRadioButton* rbNev_;
    QTableWidget* dbgJt_;
    QWidget* pnlGombok_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;

    TDataModule1& dm();
    std::optional<queries::ReconciliationClosing> chosen() const;
    void closingChanged();
    void refresh();
};
