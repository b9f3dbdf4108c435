#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The typed-input rule of a settings field: only the listed characters get through as typed, and every
// other character key, backspace included, is refused with a beep. Navigation and control keys pass.
// With toUpper, a letter that gets through is entered as a capital; the rule sees the key as typed.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    // Installs a filter on field that accepts only the characters of allowed.
    static KeyFilter* install(QWidget* field, const QString& allowed, bool toUpper = false);
    // Turns typed letters of field to capitals and lets every character through.
    static KeyFilter* upper(QWidget* field);

    static inline const QString yesNo = QStringLiteral("IN");
    static inline const QString digits = QStringLiteral("0123456789");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QObject* parent, QString allowed, bool filters, bool toUpper);
    QString allowed_;
    bool filters_;
    bool toUpper_;
};
