#pragma once

#include "core/query/Condition.h"
#include "core/ui/WindowContext.h"
#include "efiling/sheets/SheetEditorData.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QWidget;

// "Tf08" ("08"): one employee's return rows of one month, page by page as the year's row catalogue
// lays them out, corrected by hand. A row with at most five typed columns is edited in the five
// column editors ("Módosítás", then "Rendben" / "Mégsem"); a row with more opens the twelve-value
// dialog Tf08_12. Pages that allow it hold several sheets ("Új lap", "Törlés").
class Tf08 : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit Tf08(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init();

    enum class State { Browse, Edit };
    State state() const { return state_; }
    int currentPerson() const { return personId_; }
    int year() const { return year_; }
    int month() const { return month_; }
    int currentPage() const;
    int currentSheet() const;
    // The catalogue line of the grid's current row (0 when none).
    int currentRow() const;
    // Moves the value grid to the line of the row number (true when found).
    bool selectRow(int row);

    void aSzurExecute();
    void aDatumExecute();
    void aUjLapExecute();
    void aTorolLapExecute();
    void aModositExecute();
    void aRendbenExecute();
    void aMegsemExecute();

protected:
    bool canClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Editor {
        int column = 0; // 0: a free slot
        QString type;
        QLabel* caption = nullptr;
        QLabel* typeLabel = nullptr;
        QLineEdit* edit = nullptr;
    };

    WindowContext context_;
    query::Condition filter_;
    int personId_ = 0;
    int year_ = 0;
    int month_ = 0;
    State state_ = State::Browse;
    QList<efiling::SheetPage> pages_;
    QList<efiling::CatalogueRow> lines_;
    QHash<int, efiling::SheetValues> values_;
    QList<int> usedColumns_;
    int shownRow_ = 0;
    QList<int> personIds_;

    QTableWidget* dbgKszt_;
    QPushButton* aSzur_;
    QPushButton* aDatum_;
    QPushButton* aGyujt1_;
    QPushButton* bVissza_;
    QLabel* lEv_;
    QLabel* lHo_;
    QLabel* lHonap_;
    QLabel* lId_;
    QLabel* lSzemely_;
    QLabel* lNev_;
    QTabBar* tcFo_;
    QWidget* pLap_;
    QComboBox* cbLap_;
    QPushButton* aUjLap_;
    QPushButton* aTorolLap_;
    QTableWidget* gBal_;
    QLabel* lSor_;
    QLabel* lSzoveg_;
    std::array<Editor, 5> editors_;
    QPushButton* aModosit_;
    QPushButton* aRendben_;
    QPushButton* aMegsem_;

    void openPersons(int keepPerson);
    void personChosen();
    void buildPageTabs();
    void loadPage(int sheet);
    void loadValues();
    void showRowEditors(bool force);
    void applyState();
    efiling::SheetEditorData data() const;
    const efiling::CatalogueRow* currentLine() const;
};
