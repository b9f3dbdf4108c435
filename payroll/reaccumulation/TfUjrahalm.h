#pragma once

#include "core/query/Select.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QDateTime>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace closing {
class PaymentClosingData;
}

// "Újrahalmozás": the persons with pay items, narrowed by personnel number, organisational unit and
// pay point (each range end an edit with its name beside it); "Halmozás indítása" rebuilds their
// cumulative totals of the open year month by month (Reaccumulation), "Adatbázis" hands the same
// persons to the batch runner for the check of their records (job 'U'). The main window opens it
// modally; no menu item is bound to it.
class TfUjrahalm : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString waitCaption = QStringLiteral("Kis türelmet");

    explicit TfUjrahalm(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfUjrahalm() override;

    // Counts the window as open, sets the caption, reads the open year and month, fills the six edits
    // with the lowest and highest personnel number, unit and pay point and lists every person with
    // pay items.
    void Init();
    // Narrows the list to the ranges while all six are found and ordered; shows or hides the panel.
    void ApplyFilter();
    // "Halmozás indítása".
    void btnOkKifhClick();
    // "Adatbázis".
    void Button1Click();

    // The validity mark of a range edit (0 .. 5): 'I' found, 'N' not.
    QChar mark(int index) const { return found_[index] ? QLatin1Char('I') : QLatin1Char('N'); }
    int listedPersons() const;
    const query::Select& selection() const { return shown_; }

private:
    WindowContext context_;
    std::unique_ptr<closing::PaymentClosingData> lookUp_;
    int year_ = 0;
    int month_ = 0;
    query::Select shown_;
    std::array<QLineEdit*, 6> edits_{};
    std::array<QLabel*, 6> names_{};
    std::array<bool, 6> found_{};
    bool settingUp_ = false;
    QDateTime runStart_;

    QTableWidget* DBGrid1_;
    QGroupBox* pRendben1_;
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;
    QPushButton* Button1_;
    QLabel* lAllapot_;

    closing::PaymentClosingData& lookUp();
    void validate(int index);
    void reopen();
};
