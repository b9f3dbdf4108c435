#pragma once

#include "closing/transfer/TaxPaymentList.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QString;
class QTableView;
class QWidget;

namespace transfer {

// The controls the two bank-transfer windows (tax payments and net pay) build alike.

// The window's heading: bold, four points larger than the window's font.
QLabel* newTransferHeading(const QString& text);

// A row-selecting grid that edits nothing, without row numbers, its last column stretched and its
// texts on one line.
QTableView* newTransferGrid(const QString& name);

// The bank list "cbBankKivalasztas" and, beside it, the chosen bank's code "lBankKod" and name
// "lBankNev".
struct BankChoice {
    QComboBox* list;
    QLabel* code;
    QLabel* name;

    explicit BankChoice(int listWidth);
    // Fills the list with the banks' texts (the labels stay as they were).
    void fill(const QList<TaxPaymentList::Bank>& banks);
    // Shows the code and name of the bank at index (blank labels when index names none) and returns
    // its code (0 for none).
    int show(const QList<TaxPaymentList::Bank>& banks, int index);
};

// The debit date "deTerheles" and the credit date "deJovairas" of a transfer: year.month.day with a
// calendar to pick from.
struct TransferDates {
    QDateEdit* debit;
    QDateEdit* credit;

    TransferDates();
};

// The button panel "pnlGombok" with the two buttons on its left, and the window's bottom row: the panel
// stretched, the back button at its right end.
QWidget* newButtonPanel(QPushButton* first, QPushButton* second);
QHBoxLayout* newBottomRow(QWidget* panel, QPushButton* back);

} // namespace transfer
