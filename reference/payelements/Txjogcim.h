#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace platform {
class DataGrid;
class QueryModel;
} // namespace platform

// The older list of pay items by person ("xjogcim"), created at start-up and shown by nothing. On
// showing it stands at the main window's corner and lists the persons; when both person fields name
// one person each and the range runs upwards, "Lista indul" lists their pay items and previews the
// list's report (a page without bands). "Button1" shows the list's statement.
class Txjogcim : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit Txjogcim(const WindowContext& context = {}, QWidget* parent = nullptr);

    // The valid range of personnel numbers, or nothing while a field is invalid or the range falls.
    std::optional<std::pair<int, int>> range() const { return range_; }
    void startList();
    void showStatement();

protected:
    void windowShown() override;

private:
    WindowContext context_;
    platform::DataGrid* dbgLista_;
    platform::QueryModel* model_;
    QLineEdit* eSzemelytol_;
    QLineEdit* eSzemelyig_;
    QLabel* lNevtol_;
    QLabel* lNevig_;
    QButtonGroup* rgRendezettseg_;
    QWidget* pnlRendben_;
    std::optional<std::pair<int, int>> range_;
    bool listingItems_ = false;

    void checkPersons();
};
