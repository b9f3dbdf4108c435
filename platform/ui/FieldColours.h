#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;

namespace platform {

// The colours of a window's fields: the field with the focus is yellow (a check box cream), and a
// field marked invalid is fuchsia with the reason as its tool tip until the mark is cleared. Leaving
// a field gives it back its own colours, or the fuchsia of its mark.
class FieldColours : public QObject {
    Q_OBJECT
public:
    static inline const QColor focusColour{255, 255, 0};
    static inline const QColor checkBoxFocusColour{255, 251, 240};
    static inline const QColor invalidColour{255, 0, 255};

    // Follows the focus inside window (its descendants that take text, numbers, dates, choices or ticks).
    explicit FieldColours(QWidget* window);

    void markInvalid(QWidget* field, const QString& reason);
    void clearInvalid(QWidget* field);
    bool isMarkedInvalid(const QWidget* field) const;

    // A field that never takes the focus colour.
    void exclude(QWidget* field);
    // A field whose invalid mark is dropped when the focus leaves it.
    void setMarkClearedOnLeave(QWidget* field, bool cleared = true);

    // The background the field shows now (the role that its kind of control paints).
    static QColor shownColour(const QWidget* field);
    // The control whose colours change when w has the focus (a spin box for its inner edit), or null.
    static QWidget* colouredField(QWidget* w);

private:
    struct State {
        // The field's own palette, fill and tool tip, kept while a colour or a mark is applied.
        QPalette palette;
        bool autoFill = false;
        QString toolTip;
        bool coloured = false;
        bool marked = false;
        bool focused = false;
        bool excluded = false;
        bool clearMarkOnLeave = false;
    };

    QWidget* window_;
    QHash<QWidget*, State> states_;

    State& state(QWidget* field);
    void focusChanged(QWidget* old, QWidget* now);
    void paint(QWidget* field);
};

} // namespace platform
