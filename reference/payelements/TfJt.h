#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QMap>
#include <QPointer>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TfIdo;
class TfJtSzures;
class TfJtjogcimek;
class TuJtFelvitel;
class PayElements;
namespace platform {
class AcceptPanel;
class DataGrid;
class QueryModel;
} // namespace platform

// "Jogcímtörzs karbantartó": the pay-element master window. The list of elements on the left; on the
// right four tabs edit the current element, each with its own save: "Számfejtés" (calculation),
// "Lekérdezések" (reporting lines and flags), "Könyvelés" (posting) and "Számfejtési sorrend" (the
// calculation order). New, rename and delete go through TuJtFelvitel; time factors, base elements and
// the code filter through their dialogs. An instance whose pay-element master is kept in another
// instance changes nothing here.
class TfJt : public platform::TaskWindow {
    Q_OBJECT
public:
    enum Tab { CalculationTab = 0, ReportingTab, PostingTab, OrderTab, DeleteTab };
    static inline const QString notEditableMessage = QStringLiteral("A Jogcímet itt nem tarthatja karban !");

    explicit TfJt(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfJt() override;

    // Counts the window as open, sets the caption, fills the code lists and opens the lists; the caller
    // then shows the window. A missing code list is told and the window closes as soon as it shows.
    void Init();

    // Narrows the master list to a code range (kept for the rest of the run).
    void setCodeFilter(int from, int to);
    // The code of the current element (0 when the list is empty).
    int currentCode() const;
    // Pending time factors and base elements of the current element.
    QString pendingTimeFactors() const { return idoadat_; }
    QString pendingBaseElements() const { return jogcok_; }
    // Selects the master list's row with that code; false when it is not listed.
    bool selectCode(int code);
    // Selects the order list's row with that code.
    bool selectOrderCode(int code);

protected:
    bool saveEdits() override;
    void reloadFields() override;
    void windowShown() override;
    void windowClosed() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext context_;
    bool setUpOk_ = true;
    bool keySwitch_ = false;
    int shownTab_ = 0;
    QString payrollYear_;
    QString idoadat_;
    QString jogcok_;
    QString orderClause_;
    std::optional<std::pair<int, int>> codeFilter_;

    std::unique_ptr<TuJtFelvitel> ownFelvitel_;
    std::unique_ptr<TfIdo> ownIdo_;
    std::unique_ptr<TfJtjogcimek> ownJogcimek_;
    std::unique_ptr<TfJtSzures> ownSzures_;

    QLabel* dbtkod_;
    QLabel* dbtnev_;
    QPushButton* bSzures_;
    QPushButton* bFelvitel_;
    QPushButton* bTorles_;
    platform::DataGrid* dbgJt_;
    platform::QueryModel* jtModel_;
    platform::DataGrid* dbgSorrend_;
    platform::QueryModel* orderModel_;
    QTabWidget* pcJt_;

    QComboBox* cbForras_;
    QComboBox* cbTipus_;
    QComboBox* cbModszer_;
    QComboBox* cbAlap_;
    QComboBox* cbAdmod_;
    QComboBox* cbAdalap_;
    QLineEdit* eOsszeg_;
    QLineEdit* eSzaz_;
    QLineEdit* eAdoacsok_;
    QLineEdit* eAdocsok_;
    QPushButton* bIdoadatok_;
    QPushButton* bJogcimbol_;
    QGroupBox* gbJar_;
    QMap<int, QCheckBox*> dioBoxes_;

    QList<QLineEdit*> eKi_;
    QList<QLineEdit*> eN1_;
    QList<QLineEdit*> e08_;
    QLineEdit* eKilepNR_;
    QLineEdit* eFoglIg2024_;
    QLineEdit* eHs16_;
    QLineEdit* eHs9_;
    QLineEdit* e08aoszlop_;
    QLineEdit* eAdonemkod_;
    QLineEdit* eNyejut_;
    QLineEdit* eFelveszvele_;
    QLineEdit* eNullazni_;
    QLineEdit* eBerkompenzacio_;
    QLineEdit* eElokeszitesbe_;
    QLineEdit* eNullaIs_;

    QLineEdit* eSzla_;
    QLineEdit* eEszla_;
    QLabel* lSzla_;
    QLabel* lEszla_;

    QWidget* makeCalculationTab();
    QWidget* makeReportingTab();
    QWidget* makePostingTab();
    QWidget* makeOrderTab();
    QCheckBox* dioBox(int position, QWidget* parent);

    PayElements elements() const;
    bool fillCodeCombo(QComboBox* combo, const QString& type);
    void openMasterList();
    void openOrderList();
    void reopenAtRow(int row);
    void betolt();
    void applyEnableRules();
    void applyYearCaptions();
    void accountChanged(QLineEdit* field, QLabel* label);
    bool guard();

    bool saveCalculation();
    bool saveReporting();
    bool savePosting();
    void moveInOrder();
    void newElement();
    void renameElement();
    void deleteElement();
    void showFilter();
    void editTimeFactors();
    void editBaseElements();
    void selectTab(int index);
    void tabChanged(int index);
    void activated();

    TuJtFelvitel& felvitel();
    TfIdo& idoDialog();
    TfJtjogcimek& jogcimekDialog();
    TfJtSzures& szuresDialog();
};
