#pragma once

#include "core/persons/PersonList.h"
#include "core/ui/WindowContext.h"
#include "platform/data/QueryModel.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QTableView;
class TitleStyleModel;

// The person side of a master-detail window: the grid of the persons (PersonList's statement with
// the window's further fields), the current person, the title-click order and the employee filter.
// The window shows the current person's details on personChanged(id) (0: no person) and reads the
// person's other fields with value(). A title click orders by that column's field (ascending first,
// then alternating) and marks the title; the window may show the new order on orderChanged().
class PersonPanel : public QWidget {
    Q_OBJECT
public:
    // The grid is named gridName and shows the columns; the further fields of zrk_kszt in extraFields
    // are read with the persons but not shown.
    PersonPanel(const WindowContext& context, const QString& gridName,
                const QList<platform::QueryModel::Column>& columns, const QStringList& extraFields,
                QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    PersonList& list() { return list_; }
    const PersonList& list() const { return list_; }

    // Re-reads the persons; the row keepRow (kept within the list) becomes current and
    // personChanged tells its id once.
    void reload(int keepRow = 0);
    int currentPersonId() const;
    int rowCount() const;
    // A field of the current person (invalid when there is none).
    QVariant value(const QString& field) const;

    // A title click on a column.
    void sortByColumn(int section);
    // "Szűrés": the employee filter of the caller's key, then the persons it lets through.
    void filter(const QString& callerKey);

Q_SIGNALS:
    void personChanged(int personId);
    // The order changed (a title click), before the persons are read again.
    void orderChanged();

private:
    WindowContext context_;
    QStringList columnFields_;
    QStringList extraFields_;
    PersonList list_;
    QTableView* grid_;
    platform::QueryModel* persons_;
    TitleStyleModel* titles_;
};
