#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace listgen {
class ListCatalogue;
struct ListSource;
} // namespace listgen

// "Új lista felvitele" / "Lista módosítása": a new list over a chosen source, or the name and
// description of an existing one (whose source never changes).
class TfLista_fej_uj : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfLista_fej_uj(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista_fej_uj() override;

    // The list to change; 0 for a new one.
    void Init(int listId);
    // The saved list's id when the dialog was confirmed, else the default.
    int ResultId(int defaultId) const { return confirmed_ ? listId_ : defaultId; }

private:
    WindowContext context_;
    int listId_ = 0;
    bool confirmed_ = false;
    QList<listgen::ListSource> sources_;
    QLineEdit* eNev_;
    QComboBox* cbForras_;
    QLineEdit* eLeiras_;
    QLabel* lId_;

    listgen::ListCatalogue catalogue() const;
    void bRendbenClick();
};
