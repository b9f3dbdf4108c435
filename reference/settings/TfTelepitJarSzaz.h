#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QHash>

class QLineEdit;
class QTabWidget;

// "Járulék értékek új dolgozó felvitelekor": the contribution values, tax-credit choices and employment
// codes of the five kinds of new employee (85 settings keys). It reads the keys at set-up and writes
// them all on "Rendben" with the update-only write, so a key without a row stores nothing.
class TfTelepitJarSzaz : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfTelepitJarSzaz(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and fills the 85 fields.
    void Init();

private:
    WindowContext context_;
    QTabWidget* pages_;
    QHash<QString, QLineEdit*> fields_; // by settings key

    QWidget* makePage(const QList<int>& kinds, const QStringList& headers);
    void save();
};
