#pragma once

#include "core/listreport/ListPrinter.h"
#include "core/ui/WindowContext.h"
#include "personnel/lists/PersonnelList.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <memory>

class QButtonGroup;
class QComboBox;
class PersonRangeLists;
class QDateEdit;
class QPushButton;
namespace platform {
class DataGrid;
class QueryModel;
class ReportPreview;
} // namespace platform

// "Személytörzs lista": the user narrows the persons by personnel number, name, organisational unit and
// paying place (each a pair of drop-down lists, "- tól" / "- ig") and by the exit border, sees them in a
// grid ordered as chosen, and prints them ("Lista indul": the choices go to the work list through
// ZRK_ures_szt and TfSztlista_rep prints the basic or the extended list).
class TfSztlista : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfSztlista(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfSztlista() override;

    // Counts the window as open, sets the caption and fills the eight lists (first entry in every
    // "- tól", last in every "- ig"), the borders of the current payroll year, the order by number and
    // the basic content; the caller then shows the window.
    void Init();
    // Re-queries the grid from the lists, the exit border and the order.
    void ApplyFilter();
    PersonnelList::Range range() const;
    // The list id of the last "Lista indul" (0 before the first).
    int lastListId() const { return lastListId_; }

private:
    WindowContext context_;
    int lastListId_ = 0;
    QString gridSql_;

    platform::DataGrid* dbgSzt_;
    platform::QueryModel* model_;
    std::unique_ptr<PersonRangeLists> ranges_;
    QDateEdit* deKilep_;
    QDateEdit* deBelep_;
    QButtonGroup* rgRendezes_;
    QButtonGroup* rgTartalom_;
    QPushButton* bListaIndul_;

    void startList();
};

// The printer of the personnel list: previews the list kept under a work-list id; nothing when its
// range holds no person.
class TfSztlista_rep : public ListPrinter {
    Q_OBJECT
public:
    explicit TfSztlista_rep(const WindowContext& context = {}, QWidget* parent = nullptr);
};
