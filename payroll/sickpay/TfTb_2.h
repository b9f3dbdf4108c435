#pragma once

#include "core/ui/WindowContext.h"

#include <QDialog>

// "Táppénzszámfejtés - döntés": whether a proposed sick-leave period stays sick leave or the whole
// incapacity goes to the benefit. Modal; its only border icon is the close box.
class TfTb_2 : public QDialog {
    Q_OBJECT
public:
    enum class Choice { SickLeave, BenefitOnly };

    explicit TfTb_2(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Shows the dialog 360 pixels below and 393 pixels right of the top-left corner of `over`;
    // "Betegszabadságból" and the close box answer SickLeave, "Csak TB terhére" and Esc BenefitOnly.
    Choice ask(const QWidget* over);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    Choice choice_ = Choice::SickLeave;
    QPoint corner_;
};
