#pragma once

#include "core/ui/WindowContext.h"
#include "efiling/collection/ReturnMonth.h"
#include "efiling/returnwindow/ReturnWindowData.h"
#include "platform/ui/TaskWindow.h"

#include <QChar>
#include <QList>

#include <array>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QWidget;

// "Tf08ossz" ("08 összesen"): the monthly 08 return of one month. It lists the persons the month's
// return concerns, lets the clerk choose the month ("Dátum"), starts the collection, the check and the
// XML file (each through the run window Tf08ossz_csik), writes a correction file, and keeps on its
// second page the return rows of the pay elements, marked red where the shown year's field map
// does not know a row code.
class Tf08ossz : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit Tf08ossz(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();

    const efiling::ReturnMonth& shownMonth() const { return month_; }
    const QList<efiling::PayElementRow>& payElements() const { return elements_; }

    // "Dátum".
    void aDatumExecute();
    // "Gyüjtés", "Halmozás", "Ellenőrzés", "Xml file írása", "Helyesbítő Xml".
    void aGyujt_2Execute() { run(1, QLatin1Char(' ')); }
    void aHalmozas_2Execute() { run(2, QLatin1Char(' ')); }
    void aEllenor_2Execute();
    void aXml_file_2Execute() { run(4, QLatin1Char(' ')); }
    void aHXmlExecute() { run(4, QLatin1Char('H')); }
    // A click on the year: the XML file may be written without a check.
    void yearClicked();
    // "Kijelöl": the current person leaves the return or takes part again.
    void aJelolExecute();
    // The pay-element page's "Rendben" and "Mégsem".
    void btnOkJtClick();
    void btnNemJtClick();

private:
    WindowContext context_;
    efiling::ReturnMonth month_;
    QList<efiling::ReturnWindowPerson> persons_;
    QList<efiling::PayElementRow> elements_;

    QLabel* lEv_;
    QLabel* lHo_;
    QLabel* lHonap_;
    QProgressBar* ProgressBar1_;
    QLabel* lNev_;
    QPushButton* aDatum_;
    QPushButton* aGyujt_2_;
    QPushButton* aHalmozas_2_;
    QPushButton* aEllenor_2_;
    QPushButton* aXml_file_2_;
    QPushButton* aHXml_;
    QPushButton* bVissza_;
    QTabWidget* pages_;
    QTableWidget* dbgKszt_;
    QTableWidget* dbgJt_;
    QLabel* lJogcim_;
    QLabel* lJtNev_;
    QLabel* lHint_;
    std::array<QLineEdit*, 4> edits_{};
    QWidget* pJt_;

    void showMonth();
    void openPersons();
    void openPayElements(int keepRow);
    void payElementChosen();
    void codesEdited();
    void run(int step, QChar kind);
};
