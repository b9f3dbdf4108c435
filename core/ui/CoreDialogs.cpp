/*
 * Connects the platform's dialog interface to the program's own two windows. Once installed,
 * confirmations and text inputs requested through platform::Dialogs arrive here, are shown in a
 * start-up window or a temporary one, and the window's result word is turned into a platform
 * outcome. InputReason is a caller of that same route, and InputResultWord translates an outcome
 * back into the word.
 */
#include "core/ui/CoreDialogs.h"

#include "core/ui/Confirm.h"
#include "core/ui/TfSzovegBe.h"
#include "core/ui/TfrmDialogus.h"

#include <memory>

using platform::InputRequest;
using platform::InputResult;

CoreDialogs::CoreDialogs(TfrmDialogus* confirmWindow, TfSzovegBe* inputWindow)
    : confirmWindow_(confirmWindow), inputWindow_(inputWindow)
{
}

bool CoreDialogs::confirm(const QString& question)
{
    // Declared outside the if so that a temporary window lives until the answer has been read and
    // is destroyed on return.
    std::unique_ptr<TfrmDialogus> ownWindow;
    // The QPointer member turns null when its window is deleted, so the test below also covers a
    // start-up window that no longer exists.
    TfrmDialogus* window = confirmWindow_;
    if (!window) {
        ownWindow = std::make_unique<TfrmDialogus>(dialogParent());
        window = ownWindow.get();
    }
    return window->ask(question) == ConfirmYes;
}

InputResult CoreDialogs::input(const InputRequest& request)
{
    std::unique_ptr<TfSzovegBe> ownWindow;
    TfSzovegBe* window = inputWindow_;
    if (!window) {
        ownWindow = std::make_unique<TfSzovegBe>(dialogParent());
        window = ownWindow.get();
    }
    // The same window serves many requests, so this request's texts must be loaded before it is
    // shown.
    window->Init(request.caption, request.label, request.initialText, request.maxLength);
    window->showModal();
    InputResult result;
    const QString word = window->GetResult();
    // Any word other than the two known ones counts as Closed.
    result.outcome = word == TfSzovegBe::resultAccepted    ? InputResult::Outcome::Accepted
                     : word == TfSzovegBe::resultCancelled ? InputResult::Outcome::Cancelled
                                                           : InputResult::Outcome::Closed;
    // The text is filled in for every outcome, so callers have to check accepted() before using
    // it.
    result.text = window->GetText();
    return result;
}

void InstallCoreDialogs(TfrmDialogus* confirmWindow, TfSzovegBe* inputWindow)
{
    platform::Dialogs::install(std::make_unique<CoreDialogs>(confirmWindow, inputWindow));
}

std::optional<QString> InputReason(const QString& caption, const QString& initialText, int maxLength)
{
    const InputResult result =
        platform::Dialogs::current().input({caption, QStringLiteral("Indoka : "), initialText, maxLength});
    // An empty optional means not accepted, which stays distinct from an accepted text that is
    // empty.
    if (!result.accepted())
        return std::nullopt;
    return result.text;
}

QString InputResultWord(const InputResult& result)
{
    switch (result.outcome) {
    case InputResult::Outcome::Accepted:
        return TfSzovegBe::resultAccepted;
    case InputResult::Outcome::Cancelled:
        return TfSzovegBe::resultCancelled;
    case InputResult::Outcome::Closed:
        break;
    }
    return TfSzovegBe::resultClosed;
}
