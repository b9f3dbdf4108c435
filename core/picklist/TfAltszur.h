#pragma once

#include "core/picklist/PickListKinds.h"
#include "core/ui/WindowContext.h"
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
    // Rows are read from the instance connection of the context's data module.
    explicit TfAltszur(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Opens the kind's rows, sets the heading, the caption and the two grid columns. An unknown kind
    // shows an empty list without heading.
    void Init(const QString& kind);
    // The value chosen with OK, a double click or the heading; otherwise the default.
    QString GetChoice(const QString& defaultValue) const;

    // A field's pick: the context's start-up pick list (or one of its own when there is none) shows
    // the kind's rows modally; the choice, or `current` when nothing was chosen.
    static QString Pick(const WindowContext& context, const QString& kind, const QString& current);

    platform::DataGrid* grid() const { return grid_; }

protected:
    void windowShown() override;
    void windowClosed() override;

private:
    WindowContext context_;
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
