#pragma once

#include "closing/transfer/TaxPaymentList.h"
#include "closing/transfer/TransferControls.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
namespace platform {
class QueryModel;
class ReportPreview;
} // namespace platform

// "Adónemek utalása APEH felé": for a closed month and a bank the collection ("Gyűjtés") prepares one
// transfer per tax type (ZRK_Adonemutalas before 2012, ZRK_Adonemut_2012 from 2012); the user may
// correct each amount (a click into an amount field; "Rendben" / "Mégsem"), prints the list ("Lista
// indul") and writes the bank file ("Lemezreírás": the ".pay" lines, or the batch records when the
// transfer file format is 4). The history shows the month amounts per tax kind.
class TfAdonemutalas : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfAdonemutalas(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open and sets it up: banks, dates, periods, rows; the caller shows it.
    void Init();

    QChar editState() const { return editState_; }
    int runId() const { return runId_; }
    int fileFormat() const { return fileFormat_; }
    const QString& chosenYear() const { return year_; }
    const QString& chosenMonth() const { return month_; }
    int chosenBank() const { return bank_; }
    // The preview of the last "Lista indul" (none when there was nothing to print).
    platform::ReportPreview* lastPreview() const { return preview_; }

    void RefreshRows();
    // What "Lemezreírás" says when the run has no tax type to pay: no file is written.
    static inline const QString nothingToPay =
        QStringLiteral("Ebben a gyűjtésben nincs utalandó adónem, ezért állomány nem készült.");
    void ShowButtons();
    void LoadEditFields();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext context_;
    QList<transfer::TaxPaymentList::Bank> banks_;
    QList<transfer::TaxPaymentList::Period> periods_;
    QString year_;
    QString month_;
    int bank_ = 0;
    int runId_ = 0;
    QChar editState_ = QLatin1Char('0');
    int fileFormat_ = 0;
    platform::ReportPreview* preview_ = nullptr;

    void showRun(int runId);

    QComboBox* cbIdoszak_;
    transfer::BankChoice bankChoice_{260};
    QDateEdit* deTerheles_;
    QDateEdit* deJovairas_;
    QPushButton* bitBtn1_;
    QTableView* dbgUgiro_;
    platform::QueryModel* rows_;
    QLineEdit *eAdonemkod_, *eMegnevezes_, *eOsszeg_, *eBankszamla_, *eOsszeg100_;
    QWidget* pnlGombok_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;
    QTableView* dbgTortenet_;
    platform::QueryModel* history_;

    transfer::TaxPaymentList list() const;
    void periodChosen(int index);
    void bankChosen(int index);
    void collect();
    void okClicked();
    void noClicked();
    void storeCorrection();
    void printList();
    void writeFile();
    void reloadHistory();
    QVariant currentValue(const QString& field) const;
};
