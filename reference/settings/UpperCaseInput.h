#pragma once

#include <QObject>

class QLineEdit;

// Typed letters of a line edit go in as capitals. Installed before a key filter, it sees only the keys
// that the filter lets through, so the filter judges the key as typed.
class UpperCaseInput : public QObject {
    Q_OBJECT
public:
    static UpperCaseInput* install(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit UpperCaseInput(QLineEdit* field);
};
