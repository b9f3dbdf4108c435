#pragma once

#include <QObject>

class QLineEdit;

namespace platform {

// Makes a line edit take digits only: every other key that types or erases (Backspace and Delete
// included) is dropped with a beep. Moving keys and shortcuts pass.
class DigitKeys : public QObject {
    Q_OBJECT
public:
    // Installs itself on the field (and is owned by it).
    static void install(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace platform
