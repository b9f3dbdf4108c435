#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QTableWidget;

namespace listgen {
struct SortColumn;
}

// "Lista rendezettsége": the sort keys of a list in their order, each ascending or descending and
// with or without a subtotal; every change is written at once.
class TfLista_gyerek_rend : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfLista_gyerek_rend(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista_gyerek_rend() override;

    void Init(int listId);
    // True once any action but "Ok" was used.
    bool result() const { return result_; }

private:
    WindowContext context_;
    int listId_ = 0;
    bool result_ = false;
    QList<listgen::SortColumn> others_;
    QList<listgen::SortColumn> keys_;
    QTableWidget* left_;
    QTableWidget* right_;

    void load(int leftRow, int rightRow);
    int currentKey() const;
    void aOdaExecute();
    void aVisszaExecute();
    void move(int step);
    void aOsszegfokExecute();
    void aDescExecute();
};
