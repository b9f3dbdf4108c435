#pragma once

#include "platform/ui/Dialogs.h"

class QWidget;

namespace platform {

// The dialogs on screen: Qt message boxes with Hungarian buttons, a text-input dialog and the file
// dialogs. The confirmation and the text input are plain stand-ins here; the program's own windows
// replace them (see core/ui/CoreDialogs).
class QtDialogs : public Dialogs {
public:
    void information(const QString& text, const QString& title = {}) override;
    void informationAt(const QString& text, const QPoint& topLeft, const QString& title = {}) override;
    void warning(const QString& text, const QString& title = {}) override;
    void error(const QString& text, const QString& title = {}) override;
    bool question(const QString& text, const QString& title = {}) override;
    bool confirm(const QString& question) override;
    InputResult input(const InputRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;

protected:
    // The window that message boxes belong to: the active window, if any.
    static QWidget* dialogParent();
    static QString titleOrDefault(const QString& title);
};

} // namespace platform
