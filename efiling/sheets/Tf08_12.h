#pragma once

#include "core/ui/WindowContext.h"
#include "efiling/sheets/SheetEditorData.h"
#include "platform/ui/TaskWindow.h"

#include <QString>

#include <array>

class QLabel;
class QLineEdit;

// "Tf08_12": the twelve values of one return row, for the rows the sheet editor cannot edit in its five
// column editors. Init names the row (year, month name, person id, sheet, row number) and loads its
// values with the types of the year's catalogue; "Rendben" saves them (a blank box stores null) and
// closes, "Mégsem" closes without saving. WasConfirmed tells whether the values were saved.
class Tf08_12 : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit Tf08_12(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init(const QString& yearText, const QString& monthName, int personId, int sheet, int row);
    bool WasConfirmed() const { return confirmed_; }

    void bRendbenClick();
    void bMegsemClick();

private:
    WindowContext context_;
    QLabel* lSor_;
    std::array<QLineEdit*, 12> edits_{};
    std::array<QLabel*, 12> types_{};
    efiling::SheetRowKey key_;
    bool confirmed_ = false;
};
