#pragma once

#include "core/picklist/PickListKinds.h"
#include "platform/ui/TaskWindow.h"

#include <optional>

class QPushButton;

namespace platform {
class Connection;
class DataGrid;
class QueryModel;
} // namespace platform

// The shared pick list: a modal list from which the user picks one value for a field (a person, a
// name, a code, a pay element, a month, a year, a partner firm). The caller names the kind in Init,
// shows the window with showModal and asks GetChoice, passing the value to keep when nothing was
// chosen. Created once and reused; rows come from the instance database.
class TfAltszur : public platform::TaskWindow {
    Q_OBJECT
public:
    // Rows are read from the connection, or from the program's instance connection when none is given.
    explicit TfAltszur(QWidget* parent = nullptr, platform::Connection* instance = nullptr);

    // Opens the kind's rows, sets the heading, the caption and the two grid columns. An unknown kind
    // shows an empty list without heading.
    void Init(const QString& kind);
    // The value chosen with OK, a double click or the heading; otherwise the default.
    QString GetChoice(const QString& defaultValue) const;

    platform::DataGrid* grid() const { return grid_; }

protected:
    void windowShown() override;
    void windowClosed() override;

private:
    platform::Connection* instance_;
    QPushButton* heading_;
    platform::DataGrid* grid_;
    platform::QueryModel* model_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::optional<PickListKind> kind_;
    QString value_;
    bool chosen_ = false;

    void loadRows();
    void chooseCurrentRow();
    void cancel();
    void headingClicked();
};
