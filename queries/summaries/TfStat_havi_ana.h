#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "queries/summaries/SummaryReports.h"

#include <QChar>
#include <QList>

class QLabel;
class QTableWidget;
class QTabWidget;

// The viewer of the monthly labour statistics per person ("Havi statisztika analitikája"): the person
// grid and, on the page "Analitika", the current person's sums of the month's statistics rows. From
// the later form's mode it shows the page "Analitika 2008" without data. Shown modally by the
// summaries dialog; it takes no part in the open-window count.
class TfStat_havi_ana : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfStat_havi_ana(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init(int year, int month, QChar mode);

    const QList<queries::PersonStatistics>& persons() const { return persons_; }

private:
    void showPerson(int row);

    WindowContext context_;
    QList<queries::PersonStatistics> persons_;
    QLabel* lNev_;
    QTableWidget* dbgSzemely_;
    QTabWidget* pages_;
    QLabel* belep_;
    QLabel* kilep_;
    QLabel* feor_;
    QLabel* nap_;
    QList<QList<QLabel*>> values_; // per statistics row: columns a, b, c
};
