#pragma once

#include <QObject>
#include <QString>

class QWidget;

// A key filter of a text field: character keys other than the allowed ones are dropped with a beep.
// Backspace is dropped too unless it is allowed; Delete, the arrows and selection keep working, so a
// selected text can still be typed over.
class KeyFilter : public QObject {
public:
    // Installs the filter on the field (the filter is the field's child).
    static KeyFilter* install(QWidget* field, const QString& allowed, bool backspace);

    static inline const QString digits = QStringLiteral("0123456789");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QWidget* field, const QString& allowed, bool backspace);

    QString allowed_;
    bool backspace_;
};
