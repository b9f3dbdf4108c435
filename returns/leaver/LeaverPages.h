#pragma once

#include "returns/leaver/CertificatePages.h"
#include "returns/leaver/ContributionSums.h"
#include "returns/leaver/IncomeMonths.h"
#include "returns/leaver/LeaverDebts.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

// The sub-pages of the leaving-employee window's page "  Adatok karbantartása  " after the data
// sheet: each shows what it is given and hands back what the clerk typed; the window loads, stores and
// tracks the changes (its accept panels go where `panelSlot()` is).

// "Igazolás": the year's contribution sums, display only.
class LeaverContributionPage : public QWidget {
    Q_OBJECT
public:
    LeaverContributionPage();
    void show(const ContributionSums& sums);
    // The caption of the health contribution (the window reacts to a click on it).
    QLabel* healthCaption() const { return euhCaption_; }

private:
    QList<QLabel*> values_;
    QLabel* euhCaption_;
};

// "Igazolólap": the employment certificate's answers and the lost times.
class LeaverEmploymentPage : public QWidget {
    Q_OBJECT
public:
    LeaverEmploymentPage();
    void setReasons(const QStringList& reasons);
    void show(const LeaverCertificates::Employment& answers, const QDate& entry, const QDate& exit,
              const QList<LeaverCertificates::LostTime>& lostTimes);
    // The answers typed; nothing when a number cannot be read (the message names the field).
    std::optional<LeaverCertificates::Employment> answers(QString& error) const;
    QList<QWidget*> editors() const;
    QWidget* panelSlot() const { return panelSlot_; }

private:
    QLabel *feorShown_, *entry_, *exit_;
    QComboBox* reason_;
    QLineEdit *average_, *feor_, *severance_, *row20_;
    QComboBox* rehabilitation_;
    QTableWidget* lostTimes_;
    QWidget* panelSlot_;
};

// "Munkáltatói ig.": the employer's certificate's answers and the person's first fund.
class LeaverEmployerPage : public QWidget {
    Q_OBJECT
public:
    LeaverEmployerPage();
    void show(const LeaverCertificates::Employer& answers, const QDate& entry, const QDate& exit);
    std::optional<LeaverCertificates::Employer> answers(QString& error) const;
    QList<QWidget*> editors() const;
    QWidget* panelSlot() const { return panelSlot_; }

private:
    QLineEdit *feor_, *sickLeave_, *debtText_;
    QLabel *entry_, *exit_, *member_, *fundCode_, *fundName_;
    QComboBox *railway_, *debts_;
    QWidget* panelSlot_;
};

// "Tartozás": the person's court orders; the deducted amount of the current one can be changed.
class LeaverDebtPage : public QWidget {
    Q_OBJECT
public:
    LeaverDebtPage();
    void show(const QList<LeaverDebts::Order>& orders, int keepRow);
    // The current order; nothing without orders.
    std::optional<LeaverDebts::Order> current() const;
    int currentRow() const;
    std::optional<qint64> deducted(QString& error) const;
    QLineEdit* deductedField() const { return deducted_; }
    QWidget* panelSlot() const { return panelSlot_; }
    QTableWidget* grid() const { return grid_; }
    void showCurrent();

Q_SIGNALS:
    void recollectAsked();
    // The current order changed (the window shows it with the loading flag on).
    void currentChanged();

private:
    QList<LeaverDebts::Order> orders_;
    QTableWidget* grid_;
    QLabel *issuer_, *decision_, *total_, *minimum_, *rate_, *arrears_, *payeeName_, *remaining_;
    QComboBox* payeeCode_;
    QLineEdit* deducted_;
    QWidget* panelSlot_;
};

// "Jövedelemig.": the monthly income of the year before and of the year, and the lost times.
class LeaverIncomePage : public QWidget {
    Q_OBJECT
public:
    LeaverIncomePage();
    void show(int year, const QList<IncomeMonths::Month>& months, const QList<IncomeMonths::LostTime>& lost);
    void showCurrentMonth();

private:
    QList<IncomeMonths::Month> months_;
    QTabWidget* pages_;
    QTableWidget *grid_, *lostGrid_;
    QLabel *month_, *regularPrevious_, *regular_, *nonRegularPrevious_, *nonRegular_, *previousYear_, *year_;
};

// A whole amount with its thousands separated by blanks ("1 234 567").
QString GroupedAmount(qint64 value);
