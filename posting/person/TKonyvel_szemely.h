#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "posting/person/PersonPosting.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "SBO könyvelési tételek - szervíz": one month's posting items person by person for the SBO ledger.
// The pages show the chosen person's items not yet posted, rejected and posted, every person's rejected
// items, and the persons with pay items but no posting items yet. An item's accounts can be corrected,
// a rejected item sent back for posting, and an unposted person's items built ("Könyvelni").
class TKonyvel_szemely : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TKonyvel_szemely(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption, shows the first page and opens the lists.
    void Init();

    int year() const;
    int month() const;

protected:
    void windowShown() override;

private:
    // The edit group of an item page: the item's code and name, its four account fields and buttons.
    struct EditGroup {
        QTableWidget* grid = nullptr;
        QLabel* code = nullptr;
        QLabel* name = nullptr;
        QLineEdit* fields[4] = {};
        QPushButton* change = nullptr;
        QPushButton* accept = nullptr;
        QPushButton* cancel = nullptr;
        QPushButton* sendBack = nullptr;
        QList<posting::PersonPosting::Item> items;
        bool editing = false;
    };

    WindowContext context_;
    QLabel* lHo_;
    QLabel* lHonev_;
    QLabel* lEv_;
    QLabel* lSzemely_;
    QLabel* lRendezes_;
    QTableWidget* gDolgozo_;
    QTabWidget* PageControl1_;
    EditGroup groups_[4];
    QTableWidget* gNemKonyvelt_;
    QTableWidget* gJogcimek_;
    QPushButton* btnKonyvelni_;
    QList<int> years_;
    QList<posting::PersonPosting::Month> months_;
    int yearIndex_ = -1;
    int monthIndex_ = -1;

    posting::PersonPosting service() const;
    QWidget* itemPage(int index, bool withEdit, bool withSendBack);
    int currentId(QTableWidget* grid) const;
    void showPeriod();
    void stepYear(int step);
    void stepMonth(int step);
    void rebuildPersons();
    void personChanged();
    void reloadItems();
    void itemChanged(EditGroup& group);
    void setEditing(EditGroup& group, bool editing);
    void accept(int page);
    void sendBack(EditGroup& group);
    void unpostedChanged();
    void post();
    void showQuery(const QString& sql);
};
