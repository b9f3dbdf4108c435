#pragma once

#include "core/admin/InstanceUserLinks.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QPushButton;

namespace platform {
class DataGrid;
class QueryModel;
} // namespace platform

// The picker of the instance-user links: lists the users not yet linked to an instance (mode 'P') or
// the instances not yet linked to a user ('F'). A double click marks or unmarks a row; "Hozzáad" links
// the marked rows (the current row when none is marked), "Mégsem" links nothing.
class TfPldUserKiv : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfPldUserKiv(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Mode 'P' with an instance id, or 'F' with a user id; the caller shows the picker modally.
    void Init(QChar mode, int parentId);

    bool accepted() const { return accepted_; }
    // The marked ids: ";" followed by each marked id and a ";".
    QString marked() const { return marked_; }
    // Marks or unmarks the row (what a double click does).
    void toggle(int row);

private:
    WindowContext context_;
    TDataModule1* dm_ = nullptr;
    InstanceUserLinks::Kind parentKind_ = InstanceUserLinks::Kind::Instance;
    int parentId_ = 0;
    QString marked_ = QStringLiteral(";");
    bool accepted_ = false;

    platform::DataGrid* gKeres_;
    platform::QueryModel* model_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;

    bool isMarked(int id) const;
    void reopen(int row);
    void add();
};
