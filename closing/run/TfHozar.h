#pragma once

#include "closing/run/MonthClosingData.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Hónap zárása": the payouts closed in the current month (closing journal) and the persons concerned;
// "Zárás indítása" hands the month closing to the batch runner (job 'H'). In state "N" (open pay items
// exist) it lists the persons with open items and their items, and offers only their deletion.
class TfHozar : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString deleteNotice =
        QStringLiteral("Minden még nem lezárt jogcímet töröl a program");
    static inline const QString deleteQuestion = QStringLiteral("Indulhat a törlés?");

    explicit TfHozar(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfHozar() override;

    // state "N": closing blocked by open items; any other: closing may run.
    void Init(const QString& state);
    // "Zárás indítása": the runner with job 'H' when the person list has rows; the window closes.
    void btnOkKifhClick();
    // "Leztáratlan jogcímek törlése".
    void p_torolClick();

    int listedPersons() const;
    int journalRows() const;

private:
    WindowContext context_;
    std::unique_ptr<closing::MonthClosingData> data_;
    QString state_;
    int year_ = 0;
    int month_ = 0;
    QList<int> personIds_;
    QList<closing::JournalRow> journal_;
    bool switchingPage_ = false;

    QLabel* lEv_;
    QLabel* lHo_;
    QLabel* lTiltas_;
    QTableWidget* DBGrid1_;
    QTabWidget* PageControl1_;
    QTableWidget* DBGrid3_;
    QTableWidget* DBGrid2_;
    QList<QLineEdit*> journalFields_;
    QLineEdit* eDatum_;
    QLineEdit* eSorszam_;
    QLineEdit* eMegjegyzes_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;

    closing::MonthClosingData& data();
    void fillPersons();
    void showOpenItems();
    void showJournalRow();
    void showPage(int index);
};
