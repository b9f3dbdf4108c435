/*
 * Operates a window's controls by object name and handles modal dialogs that block the calling
 * test. Actions go through usable(), which refuses hidden or disabled controls, while text() and
 * isShown() only need the control to exist. Because a click can stay inside a dialog's exec(),
 * whenModalOpens has to be called before the action that opens the dialog; its timer then fires in
 * the dialog's own event loop.
 */
#include "tests/support_ui/WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace testsupport {

void WindowDriver::show()
{
    window_.show();
    // Activation comes after exposure, and the second wait is needed because focus and key
    // handling depend on the window being active.
    if (!QTest::qWaitForWindowExposed(&window_))
        throw WindowDriverError("window not exposed: " + window_.objectName().toStdString());
    window_.activateWindow();
    QApplication::setActiveWindow(&window_);
    if (!QTest::qWaitForWindowActive(&window_))
        throw WindowDriverError("window not active: " + window_.objectName().toStdString());
}

QWidget& WindowDriver::usable(const QString& name) const
{
    QWidget& w = get(name);
    if (!w.isVisible())
        throw WindowDriverError("control not visible: " + name.toStdString());
    if (!w.isEnabled())
        throw WindowDriverError("control not enabled: " + name.toStdString());
    return w;
}

void WindowDriver::press(const QString& button)
{
    auto* b = qobject_cast<QAbstractButton*>(&usable(button));
    if (!b)
        throw WindowDriverError("not a button: " + button.toStdString());
    // Handlers run inside click(), so this returns only after any dialog they execute has closed.
    b->click();
}

void WindowDriver::type(const QString& field, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(&usable(field));
    if (!edit)
        throw WindowDriverError("not a line edit: " + field.toStdString());
    if (edit->isReadOnly())
        throw WindowDriverError("line edit is read-only: " + field.toStdString());
    edit->setFocus(Qt::OtherFocusReason);
    // With everything selected, the first typed character replaces the old text.
    edit->selectAll();
    // No character would be typed for an empty text, so Delete removes the selection instead.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    // One key press per character; QTest::keyClicks knows ASCII only, and the texts are Hungarian.
    for (const QChar c : text) {
        // The line edit inserts the text carried by the event, so the key code can stay unknown.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

void WindowDriver::pick(const QString& combo, const QString& entry)
{
    auto* box = qobject_cast<QComboBox*>(&usable(combo));
    if (!box)
        throw WindowDriverError("not a combo box: " + combo.toStdString());
    const int index = box->findText(entry);
    if (index < 0)
        throw WindowDriverError("no entry '" + entry.toStdString() + "' in " + combo.toStdString());
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit the activation signals, which Qt reserves for user choices, so
    // they are sent by hand. They also fire when the entry was already current, as they do for a
    // user.
    Q_EMIT box->activated(index);
    Q_EMIT box->textActivated(entry);
}

void WindowDriver::focus(const QString& name)
{
    usable(name).setFocus(Qt::OtherFocusReason);
}

QString WindowDriver::text(const QString& name) const
{
    QWidget& w = get(name);
    if (auto* edit = qobject_cast<QLineEdit*>(&w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(&w))
        return label->text();
    if (auto* box = qobject_cast<QComboBox*>(&w))
        return box->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(&w))
        return button->text();
    // Other widgets, including the driven window itself, answer with their title.
    return w.windowTitle();
}

bool WindowDriver::isShown(const QString& name) const
{
    return get(name).isVisible();
}

bool WindowDriver::close()
{
    return window_.close();
}

void whenModalOpens(std::function<void(QWidget& modal)> action, int timeoutMs)
{
    // The function returns at once, so the timer belongs to the application and deletes itself
    // when done.
    auto* timer = new QTimer(qApp);
    QElapsedTimer started;
    started.start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, started, action = std::move(action), timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            // Checked on each 10 ms tick: with 5000, the first tick past 5000 ms without a visible
            // modal window records the failure and ends the polling.
            if (started.elapsed() > timeoutMs) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no modal window opened";
            }
            return;
        }
        // Stopped before the action, which may run an event loop of its own; a further tick there
        // would start the action again.
        timer->stop();
        timer->deleteLater();
        // The action may close and delete the dialog, so the pointer is checked before it is used
        // again.
        QPointer<QWidget> guard(modal);
        try {
            action(*modal);
        } catch (const std::exception& e) {
            // The exception is kept out of Qt's event dispatch, and closing the dialog lets the
            // waiting exec() return so the test does not hang.
            ADD_FAILURE() << "action on the modal window failed: " << e.what();
            if (guard)
                guard->close();
        }
    });
    timer->start();
}

} // namespace testsupport
