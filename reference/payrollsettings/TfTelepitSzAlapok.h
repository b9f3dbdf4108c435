#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QTabWidget;

// "Számfejtés beállításai": which pay element plays which role in the calculation, on the tabs
// "Járandóságok", "Levonások", "Fogadás beállításai", "Intervenciós jogcímek" (empty) and "Kijelölt
// jogcímek". Each field is named "e" followed by its key (ePWEULE); a code field shows the element's
// name in the label below it ("l" followed by the key). Every "Rendben" (btnOk1..btnOk4) saves and
// closes; every "Mégsem" (btnNem1..btnNem4) closes without saving.
class TfTelepitSzAlapok : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTelepitSzAlapok(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, selects the first tab, sets the caption and reads the 45 keys.
    void Init();

private:
    WindowContext context_;
    QTabWidget* tabs_;
    QHash<QString, QLineEdit*> fields_;
    QHash<QString, QLabel*> names_;
    QHash<QString, bool> required_;

    void codeChanged(const QString& key);
    void save();
};
