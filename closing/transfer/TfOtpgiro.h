#pragma once

#include "closing/transfer/TransferControls.h"
#include "closing/transfer/TransferSending.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class TfOtpgiro_file;
namespace platform {
class QueryModel;
class ReportPreview;
} // namespace platform

// "Feladás pénzintézetnek": sends the net pay of a closed payout (mode 'A') or the transfers that
// failed earlier (mode 'M') to a bank. The user picks the bank and, in mode 'A', the payout of the
// current period (in the batch-record format several payouts at once), sees the persons and amounts,
// and prints the transfer list ("Lista indul") or writes the transfer file ("Lemezre írás"). Both run
// ZRK_otpugiro into a new run id; the file is written by TfOtpgiro_file, and the payouts' "sent to
// bank" counter (batch-record format only) is raised only once the file was written whole.
class TfOtpgiro : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfOtpgiro(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open and sets it up for the mode letter: caption, dates, bank, format,
    // daily number, payouts and persons. A format or day-count setting that is not a whole number
    // throws and the window is not set up.
    void Init(QChar mode);

    // Rebuilds the person list for the shown payout (or the failed items) and the chosen bank.
    void RefreshPersonList();

    QChar mode() const { return mode_; }
    int fileFormat() const { return fileFormat_; }
    int chosenBank() const { return bank_; }
    // The run id of the last "Lista indul" or "Lemezre írás" (0 before the first).
    int lastRunId() const { return runId_; }
    platform::ReportPreview* lastPreview() const { return preview_; }

    // The file writer used when the start-up list has none (tests, a program without it).
    void setFileWindow(TfOtpgiro_file* writer) { fileWindow_ = writer; }

private:
    struct Call {
        int year = 0;
        int closing = 0;
        bool ok = false;
    };

    WindowContext context_;
    QChar mode_ = QLatin1Char('A');
    int fileFormat_ = 0;
    int bank_ = 0;
    int runId_ = 0;
    QList<transfer::TaxPaymentList::Bank> banks_;
    QList<transfer::TransferSending::Payout> payouts_;
    platform::ReportPreview* preview_ = nullptr;
    TfOtpgiro_file* fileWindow_ = nullptr;

    transfer::BankChoice bankChoice_{300};
    QDateEdit* deTerheles_;
    QDateEdit* deJovairas_;
    QSpinBox* seSorszam_;
    QLabel* lFormatum_;
    QGroupBox* gbKifizetes_;
    QLineEdit *eEv_, *eHo_, *eHonev_, *eFokifsz_, *eMegjegyzes_, *eDatum_;
    QTableView* DBGrid5_;
    QStandardItemModel* payoutModel_;
    QTableView* dbgJt_;
    platform::QueryModel* persons_;
    QWidget* pnlGombok_;

    transfer::TransferSending sending() const;
    void reloadPayouts();
    void payoutChanged();
    void bankChosen(int index);
    QList<int> selectedPayoutRows() const;
    // Runs the procedure for the current payout (formats 0 to 3) or every selected payout (format 4)
    // into a new run id. A failed single call shows singleError (or, when empty, lets the error
    // through) and returns false; a failed call of a selected payout shows multiError and goes on.
    bool runProcedure(const QString& singleError, const QString& multiError, QList<Call>* calls);
    void printList();
    void writeFile();
};
