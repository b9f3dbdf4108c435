#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>

namespace testsupport {

// A control that a test asked for is missing, hidden or disabled.
class WindowDriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Drives one window the way a user would, finding controls by object name. Each action throws
// WindowDriverError when the control is missing or cannot be used (hidden, disabled), so the test
// fails with the control's name.
class WindowDriver {
public:
    explicit WindowDriver(QWidget& window) : window_(window) {}

    QWidget& window() const { return window_; }

    // Shows the window, waits until it is exposed and makes it the active window.
    void show();

    template <class W = QWidget> W* find(const QString& name) const
    {
        return window_.objectName() == name ? qobject_cast<W*>(&window_) : window_.findChild<W*>(name);
    }
    template <class W = QWidget> W& get(const QString& name) const
    {
        W* w = find<W>(name);
        if (!w)
            throw WindowDriverError("no control named " + name.toStdString());
        return *w;
    }

    // Clicks the named button (push button, check box, radio button).
    void press(const QString& button);
    // Replaces the text of the named line edit by typing, as the user does (textEdited fires).
    void type(const QString& field, const QString& text);
    // Chooses the entry with this text in the named combo box, as the user does (activated fires).
    void pick(const QString& combo, const QString& entry);
    // Puts the focus on the named control.
    void focus(const QString& name);
    QString text(const QString& name) const;
    bool isShown(const QString& name) const;

    // Asks the window to close (as its close box does); true when it closed.
    bool close();

private:
    QWidget& window_;

    QWidget& usable(const QString& name) const;
};

// Runs action on the next modal window that opens (polls the event loop until one is active), e.g.
// to press a button of a dialog while its exec() runs. A failure inside the action is reported as a
// test failure and the modal window is closed.
void whenModalOpens(std::function<void(QWidget& modal)> action, int timeoutMs = 5000);

} // namespace testsupport
