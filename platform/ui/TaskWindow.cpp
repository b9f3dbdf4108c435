/*
 * Carries a task window from set-up to close and tracks whether the user has unsaved edits. A
 * tracked field's signal goes through fieldEdited and markChanged to showPendingState, which shows
 * the mark and the panels; acceptEdits, cancelEdits or a confirmed close ends that state. While
 * loading_ is above zero or readOnly_ is set, field signals change nothing. The open count is
 * raised in beginSetUp and given back by the close or, failing that, by the destructor.
 */
#include "platform/ui/TaskWindow.h"

#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/OpenWindowCounter.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace platform {

namespace {

// The check lives in a function-local static, so it can be set before any window exists. While
// none is set, the session counts as writable.
std::function<bool()>& readOnlySessionCheck()
{
    static std::function<bool()> check;
    return check;
}

bool sessionIsReadOnly()
{
    return readOnlySessionCheck() && readOnlySessionCheck()();
}

// Keeps the layout from shifting when the mark or a panel appears and disappears.
void keepSpaceWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

} // namespace

TaskWindow::TaskWindow(QWidget* parent) : QWidget(parent), colours_(new FieldColours(this))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

// Covers a window destroyed without a close; after a close counted_ is already false and this does
// nothing.
TaskWindow::~TaskWindow()
{
    endCount();
}

void TaskWindow::setReadOnlySessionCheck(std::function<bool()> check)
{
    readOnlySessionCheck() = std::move(check);
}

void TaskWindow::beginSetUp()
{
    // Comes before the counted_ test, so a repeated set-up also notices a session that has become
    // read-only.
    if (sessionIsReadOnly())
        setReadOnly(true);
    if (counted_)
        return;
    OpenWindowCounter::raise();
    counted_ = true;
    generation_ = OpenWindowCounter::generation();
}

void TaskWindow::endCount()
{
    if (!counted_)
        return;
    // Cleared even when the generation has moved on; in that case the counter itself is left
    // alone, because this window was counted under an earlier generation.
    counted_ = false;
    if (generation_ == OpenWindowCounter::generation())
        OpenWindowCounter::lower();
}

void TaskWindow::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly || sessionIsReadOnly();
    for (const QPointer<QWidget>& field : std::as_const(trackedFields_)) {
        if (field)
            applyReadOnly(field);
    }
    if (readOnly)
        clearPendingEdits();
    // Visibility depends on readOnly_ as well as pending_, so it is worked out again even when the
    // pending state did not change.
    showPendingState();
}

// Text and spin fields stay enabled, so their contents can still be selected and copied. Other
// widgets, such as combo boxes and buttons, have no read-only mode of that kind and are disabled.
void TaskWindow::applyReadOnly(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->setReadOnly(readOnly_);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->setReadOnly(readOnly_);
    else if (auto* text = qobject_cast<QTextEdit*>(field))
        text->setReadOnly(readOnly_);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->setReadOnly(readOnly_);
    else
        field->setEnabled(!readOnly_);
}

void TaskWindow::trackChanges(std::initializer_list<QWidget*> fields)
{
    for (QWidget* field : fields)
        trackChanges(field);
}

void TaskWindow::trackChanges(QWidget* field)
{
    trackedFields_.append(field);
    // textEdited, activated and clicked are not raised by setText, setCurrentIndex or setChecked.
    // The spin boxes, date edits and multi-line texts offer only signals that also fire when code
    // sets a value, so filling those needs a Loading scope.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        connect(edit, &QLineEdit::textEdited, this, &TaskWindow::fieldEdited);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        connect(combo, &QComboBox::activated, this, &TaskWindow::fieldEdited);
        // Typing into an editable combo does not by itself raise activated, so its line edit is
        // watched too.
        if (combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, &TaskWindow::fieldEdited);
    } else if (auto* button = qobject_cast<QAbstractButton*>(field)) {
        connect(button, &QAbstractButton::clicked, this, &TaskWindow::fieldEdited);
    } else if (auto* spin = qobject_cast<QSpinBox*>(field)) {
        connect(spin, &QSpinBox::valueChanged, this, &TaskWindow::fieldEdited);
    } else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(field)) {
        connect(doubleSpin, &QDoubleSpinBox::valueChanged, this, &TaskWindow::fieldEdited);
    } else if (auto* dateTime = qobject_cast<QDateTimeEdit*>(field)) {
        connect(dateTime, &QDateTimeEdit::dateTimeChanged, this, &TaskWindow::fieldEdited);
    } else if (auto* text = qobject_cast<QTextEdit*>(field)) {
        connect(text, &QTextEdit::textChanged, this, &TaskWindow::fieldEdited);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        connect(plain, &QPlainTextEdit::textChanged, this, &TaskWindow::fieldEdited);
    }
    // Fields are usually tracked after beginSetUp, when setReadOnly has already gone through the
    // list; a late field catches up here.
    if (readOnly_)
        applyReadOnly(field);
}

void TaskWindow::fieldEdited()
{
    // loading_ is a counter so that Loading scopes can nest: leaving an inner scope takes it from
    // 2 to 1 and changes stay muted.
    if (loading_ == 0 && !readOnly_)
        markChanged();
}

void TaskWindow::markChanged()
{
    // Returning early here keeps pendingEditsChanged to one signal per change of state, not one
    // per keystroke.
    if (pending_ || readOnly_)
        return;
    pending_ = true;
    showPendingState();
    Q_EMIT pendingEditsChanged(true);
}

void TaskWindow::clearPendingEdits()
{
    if (!pending_)
        return;
    pending_ = false;
    showPendingState();
    Q_EMIT pendingEditsChanged(false);
}

void TaskWindow::showPendingState()
{
    const bool show = pending_ && !readOnly_;
    if (pendingMark_)
        pendingMark_->setVisible(show);
    for (const QPointer<AcceptPanel>& panel : std::as_const(panels_)) {
        if (panel)
            panel->setVisible(show);
    }
}

QLabel* TaskWindow::pendingMark()
{
    if (!pendingMark_) {
        pendingMark_ = new QLabel(QStringLiteral("*"), this);
        pendingMark_->setObjectName(QStringLiteral("csillag"));
        QFont font = pendingMark_->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() * 2);
        pendingMark_->setFont(font);
        QPalette palette = pendingMark_->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        pendingMark_->setPalette(palette);
        keepSpaceWhenHidden(pendingMark_);
        // A new child label would appear along with the window, so its visibility is set from the
        // current state at once.
        showPendingState();
    }
    return pendingMark_;
}

AcceptPanel* TaskWindow::createAcceptPanel(const QString& acceptName, const QString& cancelName)
{
    auto* panel = new AcceptPanel(acceptName, cancelName, this);
    keepSpaceWhenHidden(panel);
    connect(panel, &AcceptPanel::acceptClicked, this, &TaskWindow::acceptEdits);
    connect(panel, &AcceptPanel::cancelClicked, this, &TaskWindow::cancelEdits);
    panels_.append(panel);
    showPendingState();
    return panel;
}

void TaskWindow::acceptEdits()
{
    if (readOnly_)
        return;
    runGuarded([this] {
        // When saveEdits returns false or throws, the edits stay pending and the panels stay up
        // for another try.
        if (saveEdits())
            clearPendingEdits();
    });
}

void TaskWindow::cancelEdits()
{
    runGuarded([this] {
        Loading loading(*this);
        reloadFields();
    });
    // Stands outside the guarded step, so the pending state ends even when reloadFields fails.
    clearPendingEdits();
}

void TaskWindow::markInvalid(QWidget* field, const QString& reason)
{
    colours_->markInvalid(field, reason);
}

void TaskWindow::clearInvalid(QWidget* field)
{
    colours_->clearInvalid(field);
}

bool TaskWindow::isMarkedInvalid(const QWidget* field) const
{
    return colours_->isMarkedInvalid(field);
}

void TaskWindow::showModal()
{
    if (modalLoop_)
        return;
    // The window may be destroyed while the loop runs; self then turns null and no member is
    // touched afterwards.
    QPointer<TaskWindow> self(this);
    QEventLoop loop;
    modalLoop_ = &loop;
    setWindowModality(Qt::ApplicationModal);
    show();
    // The windowShown hook runs inside show() and may already have closed the window. The quit
    // from hideEvent would then have come before the loop started and had no effect, so exec would
    // wait for a hide that is already over.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return;
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
}

void TaskWindow::closeEvent(QCloseEvent* event)
{
    if (pending_ && !readOnly_) {
        // Starts as false, so an error while asking keeps the window open; mayClose below works
        // the same way.
        bool leave = false;
        runGuarded([&leave] { leave = Dialogs::current().confirm(closeQuestion); });
        if (!leave) {
            event->ignore();
            return;
        }
        clearPendingEdits();
    }
    bool mayClose = false;
    runGuarded([this, &mayClose] { mayClose = canClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // The count ends before windowClosed and closed() run, so their code already finds this window
    // no longer counted as open.
    endCount();
    runGuarded([this] { windowClosed(); });
    Q_EMIT closed();
}

void TaskWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; they must not run windowShown again.
    if (event->spontaneous())
        return;
    if (!sizeFixed_) {
        setFixedSize(size());
        sizeFixed_ = true;
    }
    runGuarded([this] { windowShown(); });
}

void TaskWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide, such as minimizing, must not end the modal loop; only a real hide or
    // close does.
    if (modalLoop_ && !event->spontaneous())
        modalLoop_->quit();
}

} // namespace platform
