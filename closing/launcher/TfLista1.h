#pragma once

#include "closing/launcher/LauncherData.h"
#include "closing/launcher/LauncherModes.h"
#include "closing/launcher/LauncherRanges.h"
#include "closing/launcher/LauncherRun.h"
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

// The employee-range launcher: one window for twenty tasks over a range of employees. The mode letter
// of Init decides the caption, the heading, the controls shown and what the start button does
// (LauncherModes, LauncherRun). The person list follows the ranges, the exit date, the year and the
// order at once, and goes to the batch runner as a selection, never as SQL text.
class TfLista1 : public platform::TaskWindow, private launcher::LauncherHost {
    Q_OBJECT
public:
    static inline const QString remarkRequired = QStringLiteral("Kötelező kitölteni !");
    static inline const QString sixthPoint = QStringLiteral("Ne felejtse el a 6. pontot bejelöltetni!");
    static inline const QString noRight = QStringLiteral("Nincs jogosultsága az eljárás futtatásához!");
    static inline const QString changeQuestion =
        QStringLiteral("Az eljárás megváltoztatja a dolgozók adatait. Biztosan elindítja?");

    explicit TfLista1(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista1() override;

    // Set-up for the mode letter; the caller then shows the window modally.
    void Init(QChar mode);
    // Rebuilds the person list (nothing during the set-up).
    void ApplyFilter();
    // The start button.
    void btnOkKifhClick();

    QChar mode() const { return mode_; }
    int listedPersons() const { return personCount_; }
    const query::Select& listQuery() const { return shown_; }

private:
    WindowContext context_;
    QChar mode_;
    const launcher::LauncherMode* settings_ = nullptr;
    bool ready_ = false;
    int year_ = 0;
    int month_ = 0;
    bool exitedBy_ = false;
    bool queryOnlyRights_ = false;
    int personCount_ = 0;
    int armed_ = 0;
    launcher::RangeTexts defaults_;
    query::Select shown_;

    QLabel* lCim_;
    QTabWidget* PageControl1_;
    launcher::LauncherRangeRows ranges_; // personnel number, name, unit, paying place
    QLabel* lKilep_;
    QLineEdit* eKilep_;
    QLabel* lEv_;
    QComboBox* cbEv_;
    QLabel* lMegjegyzes_;
    QLineEdit* eMegjegyzes_;
    QWidget* rgBetegszab_;
    QRadioButton* rbBetegIgen_;
    QRadioButton* rbBetegNem_;
    QPushButton* Button1_;
    QPushButton* bKilepett_;
    QPushButton* bTesztkarton_;
    QWidget* tsRendezes_;
    QRadioButton* rbAzonosito_;
    QRadioButton* rbNev_;
    std::array<QLineEdit*, 6> elements_{};
    QPushButton* byycsp_;
    QPushButton* bAdojovir_ujra_;
    QPushButton* Button2_;
    QTableWidget* DBGrid1_;
    QWidget* pnlGombok_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;

    TDataModule1& dm();
    QWidget* buildFilterPage();
    QWidget* buildOrderPage();
    QWidget* buildContributionPage();
    QWidget* buildNamesPage();
    void fillYears();
    int chosenYear() const;
    launcher::StartValues startValues();
    bool mayChange();
    void setBusy(bool busy);
    void writeM30File(launcher::LauncherRun& run, const launcher::StartValues& values);
    void serviceJob(const QString& job);
    void armFamilyAllowance();
    void recalculateTaxCredit2010();
    void copyLeave2011();

    bool runBatch(const QString& job, const query::Select& selection, const QString& yearText,
                  int selectedYear) override;
    int mainPaymentNumber() override;
    void printDocuments(int listId, int orderFlag, QChar code) override;
    int lastMainPaymentNumber_ = 0;
};
