#pragma once

#include "core/query/Select.h"
#include "core/ui/WindowContext.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace platform {
class Connection;
}

class SearchGridModel;

// The grid search "Keres": a small modal chooser over a statement that the caller hands over, with
// two titled columns (further result columns are hidden) and the number of the result column whose
// value the caller wants back. Clicking a column title orders the statement by that column (again:
// descending) and reads the rows again; the caller's condition stays as it is. Typing into the
// search field moves to the first row whose sorted column starts with the text (case and accents
// ignored). Created once and reused; not counted as an open task window.
class TfrmFullKeres : public QDialog {
    Q_OBJECT
public:
    // Rows are read from the instance connection of the context's data module.
    explicit TfrmFullKeres(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfrmFullKeres() override;

    // Takes the statement and opens it. Titles: "first$second" (a missing part gives an empty
    // title). The text argument is kept and not used. resultColumn counts every result column from
    // 1, hidden ones included. Throws DbError when the statement does not run (the grid stays empty).
    void Init(const query::Select& statement, const QString& titles, const QString& text, int resultColumn);
    // The chosen value, trimmed; empty after "Mégsem" or the close box.
    QString GetChoice() const { return result_; }

    // What a click on the title of a column does.
    void sortByTitle(int column);

    const query::Select& statement() const { return statement_; }
    const QString& keptText() const { return text_; }
    QTableView* grid() const { return grid_; }

    void reject() override;

private:
    WindowContext context_;
    QLabel* label_;
    QLineEdit* search_;
    QTableView* grid_;
    SearchGridModel* model_;
    QPushButton* accept_;
    QPushButton* cancel_;
    query::Select statement_;
    QStringList titles_;
    QStringList fieldNames_;
    QString text_;
    QString result_;
    int resultIndex_ = 0;
    int sortedColumn_ = 0;

    void readRows();
    void choose();
    void locate(const QString& text);
    bool isTextColumn(int column) const;
    QString orderExpression(int column) const;
    int orderedColumn() const;
};
