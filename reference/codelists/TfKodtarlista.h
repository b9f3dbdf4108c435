#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "reference/codelists/CodeTableList.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Kódállományok listái": prints one visible code type, or the pension funds, narrowed by a code range
// (cbKodTol, cbKodIg) and a name range (cbNevTol, cbNevIg) and ordered by code (rbKod) or name (rbNev).
// The result grid dbgLista shows what "Lista indul" (btnLista) prints.
class TfKodtarlista : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfKodtarlista(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and opens the first type.
    void Init();

    // The filter of the current choices.
    CodeTableList::Filter filter() const;
    QString currentTypeName() const;
    // Previews the report of the result.
    void printList();

private:
    WindowContext context_;
    QList<CodeTableList::Type> types_;
    QList<CodeTableList::Entry> byCode_;
    QList<CodeTableList::Entry> byName_;
    QTableWidget* dbgLista_;
    QTableWidget* dbgTipus_;
    QComboBox* cbKodTol_;
    QComboBox* cbKodIg_;
    QComboBox* cbNevTol_;
    QComboBox* cbNevIg_;
    QRadioButton* rbKod_;
    QRadioButton* rbNev_;
    QPushButton* btnLista_;

    void typeChanged();
    void applyFilter();
};
