#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QChar>
#include <QStringList>

#include <optional>

class QAction;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// The register window of the common database's registers: a grid of the rows (`gAlap`, the id in a
// hidden last column), an edit panel below it and two buttons whose action follows the state:
// 'Q' browsing ("Új" / "Módosít"), 'I' entering a new row and 'U' changing the current row ("Rendben" /
// "Mégsem"). The grid takes the focus only while browsing, the edit fields only while editing. Closing
// while editing asks "Valóban ki akar lépni ?" and drops the edits on "IGEN". A register offers no delete.
class RegisterWindow : public platform::TaskWindow {
    Q_OBJECT
public:
    QChar state() const { return state_; }

    // Counts the window as open, browses and lists the rows; the caller shows the window modally.
    void Init();

    // The handlers of the two buttons' actions.
    void aUjExecute();
    void aModositExecute();
    void aRendbenExecute();
    void aMegsemExecute();

protected:
    RegisterWindow(const WindowContext& context, const QString& className, const QString& caption,
                   const QStringList& titles, QWidget* parent);

    // The edit panel's layout, below the grid; the subclass adds its fields there.
    QVBoxLayout* editPanel() const { return editPanel_; }
    // The fields that are enabled only while editing.
    void setEditFields(const QList<QWidget*>& fields) { editFields_ = fields; }
    QTableWidget* grid() const { return gAlap_; }

    // The id of the grid's current row, none when the grid is empty.
    std::optional<int> currentId() const;
    // Fills the grid: one text per title, then the id.
    void setRows(const QList<QStringList>& rows, const QList<int>& ids);

    // Lists the rows into the grid (setRows).
    virtual void loadRows() = 0;
    // Shows the grid's current row in the fields (row -1: none, empties them).
    virtual void showRow(int row) = 0;
    // Empties the fields for a new row.
    virtual void emptyFields() = 0;
    // Validates and writes in state 'I' (id none) or 'U'; false when refused (after its message).
    virtual bool save(std::optional<int> id) = 0;
    // Every state change (the users register clears its password fields).
    virtual void stateChanged() {}

    const WindowContext& context() const { return context_; }
    // Shows a refusal and puts the focus on the named field (if any).
    void refuse(const QString& message, const QString& field);

    bool canClose() override;

private:
    WindowContext context_;
    QChar state_ = u'Q';
    QTableWidget* gAlap_;
    QVBoxLayout* editPanel_;
    QPushButton* bElso_;
    QPushButton* bMasodik_;
    QAction* aUj_;
    QAction* aModosit_;
    QAction* aRendben_;
    QAction* aMegsem_;
    QList<QWidget*> editFields_;

    void setState(QChar state);
    void reload();
    void showCurrent();
    void focusFirstField();
};
