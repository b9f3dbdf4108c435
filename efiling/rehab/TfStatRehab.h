#pragma once

#include "core/ui/WindowContext.h"
#include "efiling/rehab/RehabData.h"
#include "platform/ui/TaskWindow.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// "Rehabilitációs hozzájárulás számítás": the staff numbers of a year up to a quarter's end, computed by
// the database when the year has none yet, listed for corrections and handed to the authority file
// writer. A computation over rows already there asks first, as it drops the hand corrections.
class TfStatRehab : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString recollectQuestion =
        QStringLiteral("A(z) %1. év statisztikája már elkészült; az újra gyűjtés a kézi javításokat "
                       "felülírja. Újra gyűjti?");

    explicit TfStatRehab(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Set-up on the payroll year and its fourth quarter; computes the year when it has no rows yet.
    void Init();
    // "Gyűjtés", "Időszak" and "Export".
    void bEgyClick();
    void bDatumClick();
    void Button2Click();

    int Year() const { return year_; }
    int Quarter() const { return quarter_; }

private:
    WindowContext context_;
    int year_ = 0;
    int quarter_ = 4;
    bool loading_ = false;
    QList<efiling::RehabData::Row> rows_;

    QLabel* lEv_;
    QLabel* lNegyedev_;
    QPushButton* bDatum_;
    QPushButton* bEgy_;
    QPushButton* Button2_;
    QPushButton* bVissza_;
    QTableWidget* dbRehab_;

    efiling::RehabData data();
    void showPeriod();
    void collect(bool ask);
    void openList();
    void cellEdited(QTableWidgetItem* item);
};
