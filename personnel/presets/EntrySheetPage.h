#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/presets/EntrySheet.h"
#include "personnel/presets/KeptRow.h"

#include <QList>
#include <QObject>

class QLabel;
class QLineEdit;
class TfSzt1;

// The "Belépő adatlap" sub-page of the person record: the year's template rows with the person's
// amounts in the grid, the current row's columns A to D and month below it (a column the row cannot
// take is disabled and marked "Nem választható"), and the page's save of the current row.
class EntrySheetPage : public QObject {
    Q_OBJECT
public:
    EntrySheetPage(TfSzt1& window, const WindowContext& context);

private:
    TfSzt1& window_;
    WindowContext context_;
    QList<EntrySheetRow> rows_;
    QList<QLineEdit*> fields_; // A, B, C, D, month
    QList<QLabel*> statuses_;  // beside each field
    QLabel* code_ = nullptr;
    QLabel* text_ = nullptr;
    KeptRow kept_;

    EntrySheet sheet();
    void build();
    void load();
    void showRow(int row);
    bool save();
};
