#pragma once

#include "closing/payment/PaymentLists.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class CodeRangeRow;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// The payment lists window: prints the payslips ('K'), the signature list ('A'), the payment summary
// ('O') or the cash denomination list ('C') of a closed payout or of the current month's trial list for
// a range of persons; mode 'U' (vouchers) only shows its person list. A thin shell over PaymentLists
// and the printers.
class TfKiflis : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfKiflis(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfKiflis() override;

    void Init(QChar mode);
    void RefreshPersonList();

    // The current payout and the effective values of the fields (a blank field counts as its default).
    payment::PaymentListChoice choice() const;
    int listedPersons() const;
    // The transfer percentages that the next payslip list sends (all 100 after Init).
    QList<int> percentages() const { return percentages_; }
    void setPercentages(const QList<int>& values) { percentages_ = values; }

private:
    WindowContext context_;
    QChar mode_ = u'K';
    bool ready_ = false;
    QList<payment::Payout> payouts_;
    QList<int> percentages_ = QList<int>(12, 100);

    QLabel* lCim_;
    QTableWidget* dbgNaplo_;
    QLineEdit* eIdoszak_;
    QLineEdit* eFokifsz_;
    QLineEdit* eMegjegyzes_;
    // The ranges: personnel number, name, organisational unit, paying place.
    CodeRangeRow* persons_;
    CodeRangeRow* names_;
    CodeRangeRow* units_;
    CodeRangeRow* places_;
    QTabWidget* pages_;
    QWidget* orderPage_;
    QButtonGroup* rgRend_;
    QButtonGroup* rgTores_;
    QGroupBox* gbValasztas_;
    QButtonGroup* rgValasztas_;
    QWidget* pDatum_;
    QDateEdit* deDatum_;
    QLabel* label2_;
    QLabel* label3_;
    QTableWidget* dbgKszt_;
    QWidget* pGombok_;
    QLabel* lTurelem_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;

    void payoutChanged();
    void showPercentages();
    void startList();
};

// "Kifizetési listán igazolt értékek beállításai": the twelve transfer percentages that the payslips
// print, each a whole number from 0 to 100.
class TfKiflisSzazBeker : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfKiflisSzazBeker(const WindowContext& context = {}, QWidget* parent = nullptr);

    void setValues(const QList<int>& values);
    QList<int> values() const;
    // True after "Rendben", false after "Mégsem" (which sets every value back to 100).
    bool accepted() const { return accepted_; }
    void prepare();

    static const QStringList& labels();

private:
    WindowContext context_;
    QList<QLineEdit*> fields_;
    bool accepted_ = false;
};
