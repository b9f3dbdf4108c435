#pragma once

#include "core/ui/WindowContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/ui/TaskWindow.h"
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
// The takeovers into payroll ("Elfogad" / "Átvesz" and "Csoportos fogadás") are set with setTakeover:
// the action gets the mode and the current record's id, and the window shows the record again after it.
class TfDyx_Ber : public platform::TaskWindow {
    Q_OBJECT
public:
    enum Action { None = 0, Insert = 1, Change = 2, Delete = 3 };
    using Takeover = std::function<void(QChar mode, qint64 recordId)>;
    // What a value label shows when its record has no value.
    static inline const QString emptyField = QStringLiteral("Üres mező");

    explicit TfDyx_Ber(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfDyx_Ber() override;

    void Init(const QString& mode);
    void setTakeover(Takeover takeover) { takeover_ = std::move(takeover); }

    QChar mode() const { return mode_; }
    bool isEditing() const { return editing_; }
    bool isHoursEditing() const { return hoursEditing_; }
    platform::Connection& outside() { return outside_; }

    // Steps that tests and the handlers call.
    void FetchOutsideRecords();
    void betolt();
    void BeginHoursEdit();
    void EndHoursEdit();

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
    Takeover takeover_;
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
    void runTakeover();
    void setHint();
    QVariant recordValue(const QString& field) const;
};
