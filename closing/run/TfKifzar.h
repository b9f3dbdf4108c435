#pragma once

#include "closing/run/PaymentClosingData.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// The payment closing front end: the persons whose calculation of the run is done, narrowed by three
// ranges, a closing remark, the month check, the batch runner (job 'A' or 'B') and, after a run that
// went through, the journal entry of the payout. TfKifzarA (month-end) and TfKifzarB (ad hoc) differ
// in the points that PaymentClosingWindow::Style names.
class PaymentClosingWindow : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString manyMonths =
        QStringLiteral("Több időszakhoz tartozó kifizetéseket zárna! Ez nem lehetséges.");

    // Set-up: the current period, the default ranges and remark; the list shows the persons within them.
    void Init();
    // Re-applies the ranges: shows the start and rebuilds the list when all six are valid and ordered.
    void ApplyRanges();
    // Orders the list by the column (a second click on the same column turns the order round).
    void SortByColumn(int column);
    // "Zárás indítása".
    void StartClosing();

    int listedPersons() const;
    bool rangesValid() const;

protected:
    struct Style {
        closing::PaymentRun run;
        QString className;
        int captionNumber;
        QString heading;
        QString startName;
        QString cancelName;
        bool digitsOnly;      // the range edits take only digits (Backspace refused too)
        bool hideWholePanel;  // an invalid range hides the whole button panel (and it starts hidden)
        QString remarkSuffix; // after the month's name
        QChar job;
    };
    PaymentClosingWindow(const Style& style, const WindowContext& context, QWidget* parent);
    ~PaymentClosingWindow() override;

private:
    Style style_;
    WindowContext context_;
    std::unique_ptr<closing::PaymentClosingData> data_;
    int year_ = 0;
    int month_ = 0;
    std::array<QLineEdit*, 6> edits_{};
    std::array<QLabel*, 6> names_{};
    std::array<bool, 6> valid_{};
    QLineEdit* eMegjegyzes_;
    QTableWidget* DBGrid1_;
    QWidget* pnlGombok_;
    QPushButton* bIndit_;
    QPushButton* bNem_;
    QList<query::OrderTerm> order_;
    query::Select shown_;

    closing::PaymentClosingData& data();
    void rangeChanged(int index);
    void reopen();
    void showStart(bool shown);
    closing::ClosingRanges rangesShown() const;
};

class TfKifzarA : public PaymentClosingWindow {
    Q_OBJECT
public:
    explicit TfKifzarA(const WindowContext& context = {}, QWidget* parent = nullptr);
};

class TfKifzarB : public PaymentClosingWindow {
    Q_OBJECT
public:
    explicit TfKifzarB(const WindowContext& context = {}, QWidget* parent = nullptr);
};
