#pragma once

#include <QString>
#include <Qt>

// What a key pressed in the person record does (the window previews the keys). Nothing happens while
// editing; the letter keys act only when the quick search box is not in use, and the typed character
// still reaches the focused control.
struct RecordKeyAction {
    enum class Kind { None, Close, ShowPage, ShowSubPage, AddRow, ModifyRow, DeleteRow, Focus, NameChange };
    Kind kind = Kind::None;
    int page = -1;          // ShowPage, ShowSubPage (7), AddRow / ModifyRow / DeleteRow (4, 5, 6)
    int subPage = -1;       // ShowSubPage; Focus on page 7
    QString focus;          // Focus: the control's name
    bool showPanel = false; // Focus on page 7: also show the sub-page's accept panel

    bool operator==(const RecordKeyAction&) const = default;
};

struct RecordKeyContext {
    bool editing = false;
    bool searchActive = false;
    int page = 0;
    int subPage = 0;
    bool pageAcceptShown = false; // the accept panel of page 0, or of the sub-page of page 7
};

RecordKeyAction RecordKeyFor(int key, Qt::KeyboardModifiers modifiers, const RecordKeyContext& context);
