#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>
#include <QString>

class QComboBox;
class TdataSzerk;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DataGrid;
class QueryModel;
} // namespace platform

namespace listgen {
struct SnapshotRow;
}

// "Szerkesztett lista nyomtatása": runs one user-defined list. Its filters show as up to twelve rows
// (operator and values) of a snapshot of their own, so a change here holds for this run only; the
// preview grid shows the rows the list would hold, "Lista" prints the list, "File" writes the list
// file. Closing the window removes the work rows of its runs.
class TfLista_nyom : public platform::TaskWindow {
    Q_OBJECT
public:
    static constexpr int FilterRows = 12;
    static constexpr int PreviewColumns = 30;
    static inline const QString caption = QStringLiteral("Szerkesztett lista nyomtatása");
    static inline const QString waitText = QStringLiteral("Kis türelmet! ");
    static inline const QString selectError = QStringLiteral("Hiba a select összeállításakor ! (");

    explicit TfLista_nyom(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista_nyom() override;

    // Prepares the window for the list; the caller then shows it modally.
    void Init(int listId);

    int snapshotId() const { return snapshotId_; }

protected:
    void windowClosed() override;

private:
    struct FilterRow {
        QLabel* caption = nullptr;
        QComboBox* op = nullptr;
        QLineEdit* fromText = nullptr;
        QLineEdit* toText = nullptr;
        QLineEdit* fromDate = nullptr;
        QLineEdit* toDate = nullptr;
        bool dates = false;
    };

    WindowContext context_;
    int listId_ = 0;
    int snapshotId_ = 0;
    QList<int> renderIds_;
    QList<FilterRow> rows_;
    QLabel* wait_;
    platform::DataGrid* grid_;
    platform::QueryModel* model_;

    TdataSzerk& engine() const;
    void showFilterRow(int n, const listgen::SnapshotRow* filter);
    void operatorChanged(int n);
    void storeFilterRows();
    void setUpPreviewColumns();
    void btnElonezetClick();
    void btnListaClick();
    void btnFileClick();
    void removeRuns();
};
