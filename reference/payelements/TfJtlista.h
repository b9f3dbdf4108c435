#pragma once

#include "core/listreport/ListPrinter.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "reference/payelements/PayElementList.h"

#include <QList>

class QButtonGroup;
class QComboBox;
class QPushButton;
namespace platform {
class DataGrid;
class QueryModel;
} // namespace platform

// "Jogcímtörzs lista": the user narrows the pay elements by code, name and calculation place (each a
// pair of drop-down lists, "- tól" / "- ig"), sees them in a grid ordered as chosen, and prints them
// ("Lista indul": the range goes to the work list through ZRK_ures and TfJtlista_rep prints it).
class TfJtlista : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfJtlista(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and fills the six lists (first entry in every
    // "- tól", last in every "- ig"), ordered by code; the caller then shows the window.
    void Init();
    // Re-queries the grid from the six lists and the order.
    void ApplyFilter();
    PayElementList::Range range() const;
    // The list id of the last "Lista indul" (0 before the first).
    int lastListId() const { return lastListId_; }

private:
    WindowContext context_;
    QList<PayElementList::Entry> codes_;
    QList<PayElementList::Entry> names_;
    QList<PayElementList::Entry> places_;
    int lastListId_ = 0;

    platform::DataGrid* dbgJt_;
    platform::QueryModel* model_;
    QComboBox* cbJogcimtol_;
    QComboBox* cbJogcimig_;
    QComboBox* cbNevtol_;
    QComboBox* cbNevig_;
    QComboBox* cbSorrendtol_;
    QComboBox* cbSorrendig_;
    QButtonGroup* rgRendezes_;
    QPushButton* bListaIndul_;

    void fill(QComboBox* from, QComboBox* to, const QList<PayElementList::Entry>& entries);
    void startList();
};

// The printer of the pay-element list: previews the list kept under a work-list id; nothing when its
// range holds no element.
class TfJtlista_rep : public ListPrinter {
    Q_OBJECT
public:
    explicit TfJtlista_rep(const WindowContext& context = {}, QWidget* parent = nullptr);
};
