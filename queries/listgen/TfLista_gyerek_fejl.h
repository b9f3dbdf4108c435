#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace listgen {
struct HeaderFooter;
}

// "Fejléc / Lábléc": the header line and the footer line of a list; a blank line is removed.
class TfLista_gyerek_fejl : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfLista_gyerek_fejl(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista_gyerek_fejl() override;

    void Init(int listId);

private:
    WindowContext context_;
    int listId_ = 0;
    std::unique_ptr<listgen::HeaderFooter> loaded_;
    QLineEdit* eFejlec_;
    QLineEdit* eLablec_;
    QLabel* lFejId_;
    QLabel* lLabId_;

    void Button1Click();
};
