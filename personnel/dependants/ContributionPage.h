#pragma once

#include "personnel/dependants/Dependants.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// The dependants register's "Járulék" tab: the employee's month rows of the current year with their
// contribution rates, individual allowance and SZOCHO allowance type; the current row in fields that
// "Rendben" writes back to that month row and "Mégsem" reloads.
class ContributionPage : public QWidget {
    Q_OBJECT
public:
    explicit ContributionPage(QWidget* parent = nullptr);

    void setStore(DependantStore* store) { store_ = store; }
    // The employee's rows of the year; an employee without rows shows an empty grid.
    void reload(int personId, int year, int keepRow = 0);
    int rowCount() const { return static_cast<int>(rows_.size()); }

    // Adat868betolt: the current row into the labels and fields.
    void loadCurrentRow();
    // "Rendben": updates the current month row (none when the grid is empty), reloads on the same row.
    void save();

private:
    DependantStore* store_ = nullptr;
    int personId_ = 0;
    int year_ = 0;
    QList<DependantStore::Contribution> rows_;
    QTableWidget* grid_;
    QLabel* lEv_;
    QLabel* lHonap_;
    QList<QLineEdit*> rates_; // dej, dep, dnj, mvj, mnj, msh
    QLineEdit* eTesti_;
    QComboBox* cbSzocho_;
};
