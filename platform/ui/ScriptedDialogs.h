#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// What a scripted dialog showed, and how it was answered ("IGEN"/"NEM" for questions, the result and
// text for inputs, the path for file choices; empty for messages).
struct ShownDialog {
    DialogKind kind;
    QString title;
    QString text;
    QString answer;
};

// The dialogs of tests: shows nothing, records every dialog in order and answers from queues.
// Questions and confirmations take the yes/no queue, text inputs the input queue, file choices the
// path queue. A dialog without a queued answer gets the no/cancel answer (and is still recorded).
class ScriptedDialogs : public Dialogs {
public:
    ScriptedDialogs& answerYes();
    ScriptedDialogs& answerNo();
    ScriptedDialogs& enterText(const QString& text);
    ScriptedDialogs& cancelInput();
    ScriptedDialogs& choosePath(const QString& path);

    // Runs when a dialog is recorded, before it answers (a test may act "while the box is open").
    void onShown(std::function<void(const ShownDialog&)> hook) { hook_ = std::move(hook); }

    const QList<ShownDialog>& shown() const { return shown_; }
    // The texts shown of one kind, in order.
    QStringList texts(DialogKind kind) const;
    // The texts of every message box (information, warning, error), in order.
    QStringList messages() const;
    int count(DialogKind kind) const;
    // True when every queued answer has been used.
    bool allAnswersUsed() const;
    void clear();

    void information(const QString& text, const QString& title = {}) override;
    void warning(const QString& text, const QString& title = {}) override;
    void error(const QString& text, const QString& title = {}) override;
    bool question(const QString& text, const QString& title = {}) override;
    bool confirm(const QString& question) override;
    InputResult input(const InputRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;

private:
    QList<ShownDialog> shown_;
    QQueue<bool> yesNo_;
    QQueue<InputResult> inputs_;
    QQueue<QString> paths_;
    std::function<void(const ShownDialog&)> hook_;

    qsizetype record(DialogKind kind, const QString& title, const QString& text);
    bool nextYesNo(qsizetype index);
    QString nextPath(qsizetype index);
};

} // namespace platform
