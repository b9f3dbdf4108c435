#pragma once

#include <QPoint>
#include <QString>

#include <memory>

namespace platform {

enum class DialogKind { Information, Warning, Error, Question, Confirm, Input, OpenFile, SaveFile };

// The one-line text input: caption, label before the field, initial text, maximum length (0: none).
struct InputRequest {
    QString caption;
    QString label;
    QString initialText;
    int maxLength = 0;
};

struct InputResult {
    // Accepted: the accept button; Cancelled: the cancel button; Closed: shut any other way.
    enum class Outcome { Accepted, Cancelled, Closed };
    Outcome outcome = Outcome::Closed;
    QString text;

    bool accepted() const { return outcome == Outcome::Accepted; }
};

// A file choice: caption (empty: the application title), filter ("Szöveg (*.txt)"), the name or path
// offered first.
struct FileRequest {
    QString caption;
    QString filter;
    QString defaultName;
};

// Every message box, yes/no question, confirmation, text input and file choice of the program goes
// through the current instance of this interface, so that tests can script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty title means the application title.
    virtual void information(const QString& text, const QString& title = {}) = 0;
    // An information box whose top-left corner stands at the given screen point; where a dialogs
    // instance cannot place boxes, the ordinary information box.
    virtual void informationAt(const QString& text, const QPoint& topLeft, const QString& title = {})
    {
        (void)topLeft;
        information(text, title);
    }
    virtual void warning(const QString& text, const QString& title = {}) = 0;
    virtual void error(const QString& text, const QString& title = {}) = 0;
    // Yes/no message box; true on yes.
    virtual bool question(const QString& text, const QString& title = {}) = 0;
    // The confirmation window "Igen" / "Nem" without a caption; true on "Igen", false otherwise.
    virtual bool confirm(const QString& question) = 0;
    virtual InputResult input(const InputRequest& request) = 0;
    // The chosen path, empty when the choice was cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;

    // The instance in use: the installed one, or the plain Qt dialogs.
    static Dialogs& current();
    // Makes dialogs the program's instance (start-up); nullptr goes back to the plain Qt dialogs.
    static void install(std::unique_ptr<Dialogs> dialogs);
    // The title of message boxes: the application name.
    static QString applicationTitle();

private:
    friend class DialogsOverride;
    static Dialogs* override_;
};

// Puts a dialogs instance in front of the installed one for the life of this object (tests).
class DialogsOverride {
public:
    explicit DialogsOverride(Dialogs& dialogs);
    ~DialogsOverride();
    DialogsOverride(const DialogsOverride&) = delete;
    DialogsOverride& operator=(const DialogsOverride&) = delete;

private:
    Dialogs* previous_;
};

} // namespace platform
