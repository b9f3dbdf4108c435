#pragma once

#include "closing/launcher/LauncherData.h"
#include "closing/launcher/LauncherRanges.h"
#include "closing/launcher/YearEndLauncher.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// The year-end launcher: the family tax-credit declaration ('G'), the M29/M30 choice declaration
// ('M'), the employer's certificate of contributions ('m') and the aid list of a year start ('3') for
// the persons within the ranges. The selection follows every change and passes to the runs as a
// selection object with its bounds checked (YearEndLauncher).
class TfLista2 : public platform::TaskWindow, private launcher::YearEndHost {
    Q_OBJECT
public:
    explicit TfLista2(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista2() override;

    // Set-up for the mode letter; the caller then shows the window modally.
    void Init(QChar mode);
    // Rebuilds the selection (nothing during the set-up).
    void BuildSelection();
    // "Lista indul" / "Lista indítása".
    void btnOkKifhClick();

    QChar Mode() const { return mode_; }
    // Setting PWNY29_PELDANYSZAM is exactly "2".
    bool TwoCopies();
    int selectedPersons() const { return personCount_; }
    const launcher::YearEndSelection& selection() const { return selection_; }

private:
    WindowContext context_;
    QChar mode_;
    bool ready_ = false;
    bool unitLock_ = false;
    bool exitedBy_ = false;
    int personCount_ = 0;
    launcher::RangeTexts defaults_;
    launcher::YearEndSelection selection_;

    QLabel* lCim_;
    QTabWidget* PageControl1_;
    launcher::LauncherRangeRows ranges_; // personnel number, name, unit, paying place
    QWidget* pnlSzures_;
    QLabel* lKilep_;
    QLineEdit* eKilep_;
    QLabel* lEv_;
    QComboBox* cbEv_;
    QPushButton* bEgyszeru_;
    QPushButton* bEKHO_;
    QPushButton* bKilepett_;
    QPushButton* bTesztkarton_;
    QWidget* tsRendezes_;
    QRadioButton* rbAzonosito_;
    QRadioButton* rbNev_;
    QRadioButton* rbEgy_;
    QRadioButton* rbKetto_;
    QPushButton* Button2_;
    QTableWidget* DBGrid1_;
    QWidget* pnlGombok_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;
    QPushButton* btnVissza_;

    TDataModule1& dm();
    QWidget* buildFilterPage();
    QWidget* buildOrderPage();
    QWidget* buildCopiesPage();
    void fillYears();
    launcher::YearEndValues values();
    bool refusedSelection();
    launcher::YearEndRun makeRun();
    void storeCopies(int copies);
    void sideList(const QString& procedure);
    void testRun();

    void printDocuments(int listId, int orderFlag, QChar code) override;
    void printWorkList(int listId, QChar code) override;
    void runBatch(const QString& job, const query::Select& selection, int year) override;
};
