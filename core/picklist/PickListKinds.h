#pragma once

#include "core/query/Select.h"

#include <QList>
#include <QString>

#include <optional>

// One grid column of the pick list: the result field, its title and width in pixels.
struct PickListColumn {
    QString field;
    QString title;
    int width = 0;
};

// A kind of the pick list: the rows offered, the heading (also the window caption), the two grid
// columns and the field whose value a choice returns.
struct PickListKind {
    QString name;
    query::Select rows;
    QString heading;
    QList<PickListColumn> columns;
    QString resultField;
    // A click on the heading picks every partner firm ("$$MIND$$").
    bool headingPicksAll = false;
};

// The answer of a click on the heading of the partner-firm list: all partner firms.
inline const QString PickAllPartners = QStringLiteral("$$MIND$$");

// The kinds: "HONAP", "EV", "SZEMELY", "DOLGOZONEV", "KIFH", "FEOR", "SZERV", "JOGCIM", "IDOKOD",
// "JARULEK", "SZTJARULEK", "ADOK_KAPOK", "IDOKERET".
const QList<PickListKind>& PickListKinds();
// The kind of that name (exact), or nothing.
std::optional<PickListKind> FindPickListKind(const QString& name);
