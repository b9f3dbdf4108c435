/*
 * Plays the user's part in dialogs: record stores what was shown and returns its index, then
 * nextYesNo, nextPath or input takes the next queued answer and writes it into that entry. The
 * three queues are independent, so order matters only among answers of the same queue. Message
 * boxes are recorded but use up no answer. An answer must be queued before its dialog is called,
 * or at the latest from the hook.
 */
#include "platform/ui/ScriptedDialogs.h"

namespace platform {

namespace {
// An untitled dialog is recorded under the application's title, so a test has to compare with that
// and not with an empty string.
QString titleOrDefault(const QString& title)
{
    return title.isEmpty() ? Dialogs::applicationTitle() : title;
}
} // namespace

ScriptedDialogs& ScriptedDialogs::answerYes()
{
    yesNo_.enqueue(true);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerNo()
{
    yesNo_.enqueue(false);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::enterText(const QString& text)
{
    inputs_.enqueue({InputResult::Outcome::Accepted, text});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelInput()
{
    inputs_.enqueue({InputResult::Outcome::Cancelled, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::choosePath(const QString& path)
{
    paths_.enqueue(path);
    return *this;
}

QStringList ScriptedDialogs::texts(DialogKind kind) const
{
    QStringList result;
    for (const ShownDialog& d : shown_) {
        if (d.kind == kind)
            result << d.text;
    }
    return result;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList result;
    for (const ShownDialog& d : shown_) {
        if (d.kind == DialogKind::Information || d.kind == DialogKind::Warning || d.kind == DialogKind::Error)
            result << d.text;
    }
    return result;
}

int ScriptedDialogs::count(DialogKind kind) const
{
    return static_cast<int>(texts(kind).size());
}

bool ScriptedDialogs::allAnswersUsed() const
{
    return yesNo_.isEmpty() && inputs_.isEmpty() && paths_.isEmpty();
}

// Empties the records and the unused answers; the hook stays installed.
void ScriptedDialogs::clear()
{
    shown_.clear();
    yesNo_.clear();
    inputs_.clear();
    paths_.clear();
}

// Returns an index and not a reference, because a hook that shows further dialogs appends to
// shown_ and may move its elements. The index stays right as long as the hook does not call
// clear().
qsizetype ScriptedDialogs::record(DialogKind kind, const QString& title, const QString& text)
{
    shown_.append({kind, title, text, {}});
    const qsizetype index = shown_.size() - 1;
    if (hook_) {
        const ShownDialog shown = shown_.at(index); // the hook may show further dialogs
        hook_(shown);
    }
    return index;
}

bool ScriptedDialogs::nextYesNo(qsizetype index)
{
    // The empty test has to come first, since dequeue needs at least one element.
    const bool yes = !yesNo_.isEmpty() && yesNo_.dequeue();
    shown_[index].answer = yes ? QStringLiteral("IGEN") : QStringLiteral("NEM");
    return yes;
}

QString ScriptedDialogs::nextPath(qsizetype index)
{
    const QString path = paths_.isEmpty() ? QString() : paths_.dequeue();
    shown_[index].answer = path;
    return path;
}

void ScriptedDialogs::information(const QString& text, const QString& title)
{
    record(DialogKind::Information, titleOrDefault(title), text);
}

void ScriptedDialogs::warning(const QString& text, const QString& title)
{
    record(DialogKind::Warning, titleOrDefault(title), text);
}

void ScriptedDialogs::error(const QString& text, const QString& title)
{
    record(DialogKind::Error, titleOrDefault(title), text);
}

bool ScriptedDialogs::question(const QString& text, const QString& title)
{
    return nextYesNo(record(DialogKind::Question, titleOrDefault(title), text));
}

bool ScriptedDialogs::confirm(const QString& question)
{
    // Unlike question, this records an empty title and not the application's.
    return nextYesNo(record(DialogKind::Confirm, QString(), question));
}

InputResult ScriptedDialogs::input(const InputRequest& request)
{
    const qsizetype index = record(DialogKind::Input, request.caption, request.label);
    InputResult result =
        inputs_.isEmpty() ? InputResult{InputResult::Outcome::Cancelled, {}} : inputs_.dequeue();
    // Cuts the scripted text to the length the request allows: with maxLength 5, "abcdefg" comes
    // back as "abcde". Zero or less means no limit.
    if (request.maxLength > 0)
        result.text.truncate(request.maxLength);
    // A cancelled input and an accepted empty text both leave an empty answer in the record; only
    // the returned outcome tells them apart.
    shown_[index].answer = result.accepted() ? result.text : QString();
    return result;
}

QString ScriptedDialogs::openFile(const FileRequest& request)
{
    return nextPath(record(DialogKind::OpenFile, titleOrDefault(request.caption), request.defaultName));
}

QString ScriptedDialogs::saveFile(const FileRequest& request)
{
    return nextPath(record(DialogKind::SaveFile, titleOrDefault(request.caption), request.defaultName));
}

} // namespace platform
