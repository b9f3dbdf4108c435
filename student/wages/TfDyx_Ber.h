#pragma once

#include "core/ui/WindowContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/ui/TaskWindow.h"
#include "student/takeover/TakeoverSteps.h"
#include "student/wages/WageMaster.h"

#include <QList>

#include <functional>
#include <memory>

class PersonPanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

// "Bér adatok felvitele": one window with four pages for four menu entries, by the mode letter of Init:
// "B" each student's wage per firm, "F" the intake of outside hours and pay-item records with the hours
// edit, "T" the intake of outside master data, "C" the outside firms. Modes F, T and C open the outside
// database's connection first; when it cannot be opened the window is neither counted nor shown.
//
// The takeovers into payroll: "Elfogad" / "Átvesz" take the current record or firm over, "Csoportos
// fogadás" every listed one of the page, in list order, and stops at the first takeover that fails.
// After a takeover the list is read again and stands on the same position (the following record), or
// on its last row when it got shorter.
class TfDyx_Ber : public platform::TaskWindow {
    Q_OBJECT
public:
    enum Action { None = 0, Insert = 1, Change = 2, Delete = 3 };
    // What a value label shows when its record has no value.
    static inline const QString emptyField = QStringLiteral("Üres mező");

    explicit TfDyx_Ber(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfDyx_Ber() override;

    void Init(const QString& mode);

    QChar mode() const { return mode_; }
    bool isEditing() const { return editing_; }
    bool isHoursEditing() const { return hoursEditing_; }
    platform::Connection& outside() { return outside_; }

    // Steps that tests and the handlers call.
    void FetchOutsideRecords();
    void betolt();
    void BeginHoursEdit();
    void EndHoursEdit();
    // The current record or firm into payroll; false when its takeover failed.
    bool TakeOverWorker();
    bool TakeOverMasterData();
    void TakeOverFirm();
    // "Csoportos fogadás" of the window's mode.
    void RunGroupTakeover();

protected:
    bool canClose() override;
    void windowClosed() override;

private:
    WindowContext context_;
    QChar mode_ = QLatin1Char('B');
    platform::Connection outside_;
    platform::Query records_;
    bool recordsOpen_ = false;
    QString firmAnswer_ = QStringLiteral("$$MIND$$");
    student::TakeoverSettings takeoverSettings_;
    bool editing_ = false;
    bool hoursEditing_ = false;
    Action action_ = None;
    QList<student::WageRow> wages_;
    int payrollYear_ = 0;
    int payrollMonth_ = 0;

    PersonPanel* persons_;
    QStackedWidget* leftGrids_;
    QTableWidget* records_grid_;
    QLabel *lSzemely_, *lNev_, *lSzuldat_, *lAdoazon_;
    QPushButton *bSzures_, *bUj_, *bCsoportos_, *bVege_;
    QTabWidget* pages_;
    // "Bér adatok"
    QTableWidget* dbgBer_;
    QLineEdit *eCeg_, *eBer_;
    QLabel* lCegId_;
    QPushButton* bCeg_;
    QComboBox* cbBerjelleg_;
    QWidget *wageActions_, *wageAccept_;
    QPushButton *bFelvitel_, *bModosit_, *bTorles_, *btnOk_, *btnNem_;
    // "Bér adatok fogadása"
    QLabel *lCeg_, *lOraber_, *lDarab_;
    QLineEdit *eHo_, *eEv_, *eOra_, *eBerOsszeg_;
    QWidget* hoursAccept_;
    QPushButton *btnOk2_, *btnNem2_, *bElfogad_;
    QWidget* personData_;
    QList<QLabel*> personLabels_;
    // "Törzsadatok átvétele"
    QWidget* masterData_;
    QList<QLabel*> masterLabels_;
    QLabel *lBelepes_, *lKilepes_, *lDarab2_;
    QPushButton* bAtvesz_;
    // "Cégtörzs átvétele"
    QList<QLabel*> firmLabels_;
    QPushButton* bAtvesz2_;

    TDataModule1& dm();
    student::WageMaster wageMaster();
    void buildLayout();
    QWidget* buildWagePage();
    QWidget* buildHoursPage();
    QWidget* buildMasterPage();
    QWidget* buildFirmPage();
    void showOnlyPage(int page);
    void openOutside();
    void openRecords();
    void fillRecordGrid();
    void recordChanged();
    void personChanged();
    void loadWageFields();
    void updateEditState();
    void startWage(Action action);
    void acceptWage();
    void cancelWage();
    void pickFirm();
    void acceptHours();
    void cancelHours();
    void hoursChanged();
    void reloadAt(int row);
    student::Tell teller();
    void setHint();
    QVariant recordValue(const QString& field) const;
};
