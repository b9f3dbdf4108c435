/*
 * Passes a source model through unchanged except for the font of its horizontal headers, which
 * follows a style number kept for each column.
 */
#pragma once

#include <QFont>
#include <QHash>
#include <QIdentityProxyModel>

// The grid's titles in normal, bold or bold italic style, as the list's ordering asks.
class TitleStyleModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    void setStyle(int column, int style)
    {
        styles_.insert(column, style);
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    }
    void reset()
    {
        styles_.clear();
        // Without columns the last section would be -1, so nothing is announced.
        if (columnCount() > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    // A column without an entry yields 0, the normal style.
    int style(int column) const { return styles_.value(column); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::FontRole) {
            QFont font;
            // Style 1 gives bold, 2 bold italic, 0 neither.
            font.setBold(style(section) > 0);
            font.setItalic(style(section) == 2);
            return font;
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    QHash<int, int> styles_;
};
