#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace listgen {
struct ColumnRecord;
}

// "Lista mező": one column of a list: shown on the list and in the run window's preview, totalled,
// its caption, width and alignment, and whether it starts a new line.
class TfLista_gyerek_rek : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfLista_gyerek_rek(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista_gyerek_rek() override;

    void Init(int listId, int columnId);
    // True after a save.
    bool result() const { return result_; }

private:
    WindowContext context_;
    std::unique_ptr<listgen::ColumnRecord> loaded_;
    bool result_ = false;
    QLabel* lLista_;
    QLabel* lForras_;
    QLabel* lMezo_;
    QCheckBox* cbLathat_;
    QCheckBox* cbNyom_;
    QCheckBox* cbOsszes_;
    QCheckBox* cbJobbra_;
    QCheckBox* cbUjsor_;
    QLineEdit* eFejlec_;
    QLineEdit* eHossz_;

    void bRendbenClick();
    void Button3Click();
};
