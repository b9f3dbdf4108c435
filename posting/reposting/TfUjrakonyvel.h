#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "posting/reposting/Reposting.h"

#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;

// "Újrakönyvel": rebuilds the posting items of one closed month. The closed months are listed newest
// first with the day of their closing; the chosen month's items show beneath. "Rendben" asks, then
// deletes the month's items and has them built again in one transaction; a failure leaves the old ones.
// It warns when wage-cost allocation templates exist for the month, whose assignments are lost.
class TfUjrakonyvel : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfUjrakonyvel(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and opens the period and item lists.
    void Init();

private:
    WindowContext context_;
    QTableWidget* gridPeriods_;
    QTableWidget* gridItems_;
    QLabel* lIdoszak_;
    QLabel* lFelosztas_;
    QLabel* lTorlodik_;
    QLabel* lVarakozas_;
    QPushButton* btnOk_;
    QPushButton* btnNem_;
    QPushButton* btnVissza_;
    QList<posting::Reposting::Period> periods_;

    posting::Reposting reposting() const;
    void openPeriods();
    void periodChanged();
    void setRunning(bool running);
    void btnOkClick();
};
