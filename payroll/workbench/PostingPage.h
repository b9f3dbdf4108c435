#pragma once

#include "core/ui/WindowContext.h"
#include "payroll/workbench/PackageOverview.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// The workbench page "Könyvelés": the current person's items of the workbench year with their posting
// dimensions; the four dimension fields show the current item's and, once the clerk clicks into one,
// "Rendben" stores them and "Mégsem" puts the item's values back.
class PostingPage : public QWidget {
    Q_OBJECT
public:
    explicit PostingPage(const WindowContext& context, QWidget* parent = nullptr);

    void setPeriod(int year, bool changesAllowed);
    // Reopens the list for the person, keeping the current item where it is still listed.
    void refresh(int personId);
    const QList<payroll::PostingLine>& lines() const { return lines_; }
    void setCurrentLine(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext context_;
    int year_ = 0;
    int personId_ = 0;
    bool changesAllowed_ = false;
    QList<payroll::PostingLine> lines_;

    QTableWidget* dbgKonyveles_;
    QLineEdit* eD3_;
    QLineEdit* eD3e_;
    QLineEdit* eD4_;
    QLineEdit* eD4e_;
    QWidget* pRendben_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;

    TDataModule1& dm() const;
    void showCurrent();
    void save();
    void cancel();
};
