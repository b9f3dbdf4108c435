#pragma once

#include "platform/ui/QtDialogs.h"

#include <QPointer>

#include <optional>

class TfrmDialogus;
class TfSzovegBe;

// The program's dialogs on screen: the confirmation is TfrmDialogus, the text input TfSzovegBe; the
// rest are the plain Qt dialogs. The two windows are the ones created at start-up; while one is
// missing, a window of that kind is made for the one question.
class CoreDialogs : public platform::QtDialogs {
public:
    CoreDialogs(TfrmDialogus* confirmWindow, TfSzovegBe* inputWindow);

    bool confirm(const QString& question) override;
    platform::InputResult input(const platform::InputRequest& request) override;

private:
    QPointer<TfrmDialogus> confirmWindow_;
    QPointer<TfSzovegBe> inputWindow_;
};

// Makes CoreDialogs the program's dialogs (start-up, once the two windows exist).
void InstallCoreDialogs(TfrmDialogus* confirmWindow, TfSzovegBe* inputWindow);

// Asks for a reason ("Indoka : ") in the text input; the text only when "Rendben" was pressed.
std::optional<QString> InputReason(const QString& caption, const QString& initialText = {},
                                   int maxLength = 100);

// The result word of the text input for an outcome: "IGEN", "NEM" or "a".
QString InputResultWord(const platform::InputResult& result);
