#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/dependants/Dependants.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <memory>

class PersonPanel;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QWidget;
class ContributionPage;
class QTabWidget;
namespace platform {
class QueryModel;
}

// "Bevalláshoz törzs karbantartás": the dependants register. On the left every employee; on the right
// the chosen employee's dependants, the fields of the current one with the 24 month codes, and the
// month flag "Megosztva érvényesíti". Modes: 'Q' browsing, 'I' new, 'U' modifying, 'D' deleting.
// The close box closes at once in mode 'Q'; in the other modes it asks "Valóban ki akar lépni ?" and
// closes (dropping the open edit) on "Igen", stays on "Nem".
class TfGyerektorzs : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfGyerektorzs(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfGyerektorzs() override;

    void Init();

    QChar mode() const { return mode_; }
    int currentPersonId() const;
    int dependantCount() const { return dependants_.size(); }

protected:
    bool canClose() override;
    void windowClosed() override;

private:
    WindowContext context_;
    std::unique_ptr<DependantStore> store_;
    QChar mode_ = QLatin1Char('Q');
    int year_ = 0;
    int month_ = 0;
    bool handlersActive_ = false;
    QList<Dependant> dependants_;

    PersonPanel* persons_;
    QTableView* grid_;
    QTabWidget* pages_;
    ContributionPage* contributions_;
    QLabel* lDolgozo_;
    QLabel* lIdoszak_;
    QLabel* lGyerekszam_;
    QTableWidget* gyerekGrid_;
    QLineEdit *eNev_, *eAdosz_, *eTaj_, *eSzulhely_, *eAnev_, *eFnev_;
    QLineEdit *eIrsz_, *eVaros_, *eUtca_, *eUtcaj_, *eHsz_, *eHadosz_, *eHnev_;
    QDateEdit* eSzuldat_;
    QList<QLineEdit*> quality_;
    QList<QLineEdit*> entitlement_;
    QCheckBox* cbMegoszt_;
    QPushButton *bFelvitel_, *bModositas_, *bTorles_, *bRendben_, *bMegsem_, *bVege_;
    QPushButton *bMind1_, *bMind2_, *bMind4_, *bAnya_, *bApa_, *bLakcim_;
    QWidget* commandPanel_;
    QWidget* acceptPanel_;
    QList<QWidget*> dependantFields_;
    bool closingAllowed_ = false;

    void buildLayout();
    void personChanged();
    void reloadDependants(int keepRow);
    void ShowDependant();
    void ApplyMode();
    void startEdit(QChar mode);
    void save();
    void cancel();
    Dependant fieldValues() const;
    int currentDependantRow() const;
    void fillFromEmployeeAddress();
    void checkTaxId();
};
