#pragma once

#include "closing/admin/ClosingsAdministration.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Zárások adminisztrációja" (mode 'M') and "Visszalépés" (mode 'V'): the payouts of the closing
// journal with the ranges and remark of the current one, the deletion ("Törlés") and the release
// ("Felszabadítás") of a payout of the current period from the list's context menu, and the step
// back to the previous month while the current month has no closed pay item. Not modal.
class TfZarmegtek : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString reasonCaption = QStringLiteral("Felszabadítás");
    static inline const QString reasonLabel = QStringLiteral("Indoka : ");
    static inline const QString deleted = QStringLiteral("Törölve");
    static inline const QString released = QStringLiteral("Felszabadítva az összes");
    static inline const QString startQuestion = QStringLiteral("Valóban elindítja ?");
    static inline const QString continueQuestion = QStringLiteral("Folytatja?");

    explicit TfZarmegtek(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfZarmegtek() override;

    // The set-up with the mode letter ('M' or 'V'; another letter leaves the caption as it is).
    void Init(QChar mode);
    // Shows the step-back button while a step back is possible.
    void RefreshStepBack();
    // "Törlés", "Felszabadítás" and the step back.
    void Felszabadts1Click();
    void Felszabadts2Click();
    void bVisszalepClick();

    int listedPayouts() const { return static_cast<int>(rows_.size()); }
    // Selects a row of the list (as the user's click does).
    void selectRow(int row);

private:
    WindowContext context_;
    std::unique_ptr<closing::ClosingsAdministration> admin_;
    QChar mode_;
    closing::Period period_;
    QList<closing::PayoutRow> rows_;

    QTableWidget* DBGrid1_;
    QTabWidget* PageControl1_;
    QLineEdit* eSzemTol_;
    QLineEdit* eSzemIg_;
    QLabel* lSzemTol_;
    QLabel* lSzemIg_;
    QLineEdit* eSzervTol_;
    QLineEdit* eSzervIg_;
    QLabel* lSzervTol_;
    QLabel* lSzervIg_;
    QLineEdit* eKifhTol_;
    QLineEdit* eKifhIg_;
    QLabel* lKifhTol_;
    QLabel* lKifhIg_;
    QLineEdit* eEv_;
    QLineEdit* eHo_;
    QLineEdit* eHonev_;
    QLineEdit* eFokifsz_;
    QLineEdit* eMegjegyzes_;
    QPushButton* bVissza_;
    QPushButton* bVisszalep_;

    closing::ClosingsAdministration& admin();
    void reopen();
    void dsPszakDataChange();
    void correct(bool deletion);
    // Rebuilds the cumulative totals of the persons a correction touched (the runner's job 'L').
    void reaccumulate(const QList<int>& persons);
};
