#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QTableWidget;

// "Megjelenő mezők sorrendje": moves the shown columns of a list up and down; every move is written
// at once.
class TfLista_gyerek_sor : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfLista_gyerek_sor(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Init(int listId);
    // True once "Fel" or "Le" was pressed.
    bool result() const { return result_; }

private:
    WindowContext context_;
    int listId_ = 0;
    bool result_ = false;
    QTableWidget* grid_;

    void load(int row);
    void move(int step);
};
