#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QTableWidget;

// The older code-list window, created at start-up and shown by nothing: on showing it stands at the
// main window's corner and lists the visible types, the codes of the selected type and the funds;
// "Lista indul" previews the code report of the selected type.
class TfKodlista : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfKodlista(const WindowContext& context = {}, QWidget* parent = nullptr);

    void printList();

protected:
    void windowShown() override;

private:
    WindowContext context_;
    QTableWidget* dbgTipus_;
    QTableWidget* dbgKod_;
    QTableWidget* dbgPenztar_;

    void listCodes();
};
