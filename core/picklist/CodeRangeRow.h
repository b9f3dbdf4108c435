#pragma once

#include "core/query/CodeRange.h"
#include "core/ui/WindowContext.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;

// One "from - to" row of a filter page for persons, names, organisational units or paying places: for
// each end an edit, its pick button (the kind's pick list) and a grey label with the end's default (the
// first or the last value). An empty end reads as its default, and an end left empty gets it back.
//
// Object names: the edits as given ("cbSzemTol", "cbSzemIg"), their buttons the edit's name and
// "Button", the labels "l" and the edit's name without its two-letter prefix ("lSzemTol").
class CodeRangeRow : public QWidget {
    Q_OBJECT
public:
    struct Look {
        bool rangeWords = false;      // "- tól" and "- ig" after each end
        bool pushButtons = false;     // "..." push buttons 28 pixels wide instead of "…" tool buttons
        bool defaultLabels = true;    // the grey labels with the defaults
        bool fixedNumberWidth = true; // number edits 90 pixels wide
        int nameChars = 0;            // a name edit's least width in average characters (0: 300 pixels)
    };

    CodeRangeRow(const WindowContext& context, query::RangeKind kind, const QString& fromName,
                 const QString& toName, QWidget* parent);
    CodeRangeRow(const WindowContext& context, query::RangeKind kind, const QString& fromName,
                 const QString& toName, const Look& look, QWidget* parent);
    ~CodeRangeRow() override;

    query::RangeKind kind() const { return kind_; }
    QLineEdit* fromEdit() const { return from_.edit; }
    QLineEdit* toEdit() const { return to_.edit; }
    QAbstractButton* fromButton() const { return from_.button; }
    QAbstractButton* toButton() const { return to_.button; }

    // The first and the last value: shown in the labels and put into the edits.
    void setDefaults(const QString& first, const QString& last);
    // Shows or hides the labels with the defaults.
    void setDefaultsShown(bool shown);
    // Puts the texts into the edits (the defaults stay).
    void setTexts(const QString& from, const QString& to);

    // The range as it stands, an empty end read as its default.
    query::CodeRange value() const;
    // The end's text, or its default when the end is empty.
    QString fromText() const;
    QString toText() const;

Q_SIGNALS:
    // The text of either end changed.
    void edited();

private:
    struct End {
        QLineEdit* edit = nullptr;
        QAbstractButton* button = nullptr;
        QLabel* label = nullptr;
        QString fallback;
    };

    WindowContext context_;
    query::RangeKind kind_;
    End from_;
    End to_;
    QList<QObject*> exitWatchers_;

    End makeEnd(const QString& name, const Look& look, bool isFrom);
    void pick(QLineEdit* edit);
    static QString effective(const End& end);
};

// The four ranges of a person filter page, "Dolgozó", "Név", "Szervezeti egység" and "Kifizető hely",
// under their usual names (cbSzemTol/cbSzemIg, cbNevTol/cbNevIg, cbSzervTol/cbSzervIg, cbKifhTol/cbKifhIg).
struct PersonRangeRows {
    CodeRangeRow* persons = nullptr;
    CodeRangeRow* names = nullptr;
    CodeRangeRow* units = nullptr;
    CodeRangeRow* places = nullptr;

    // Adds the four rows to the grid from `row` on, the caption in column 0 and the row from column 1
    // over columnSpan columns, each calling `edited` when either of its ends changes; `row` is left after
    // the last one.
    static PersonRangeRows add(const WindowContext& context, QGridLayout& grid, int& row,
                               const CodeRangeRow::Look& look, const std::function<void()>& edited,
                               int columnSpan = 1);
};
