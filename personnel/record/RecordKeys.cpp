/*
 * Maps a key press and the state of the window to one action and changes nothing itself; the
 * caller carries the action out. The tests run from general to narrow: editing blocks every key,
 * then Escape and the function keys are settled, and only then do the search box and Alt shut out
 * the letters. A default action means that the key has no meaning here.
 */
#include "personnel/record/RecordKeys.h"

using Kind = RecordKeyAction::Kind;

RecordKeyAction RecordKeyFor(int key, Qt::KeyboardModifiers modifiers, const RecordKeyContext& c)
{
    RecordKeyAction a;
    if (c.editing)
        return a;
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (key == Qt::Key_Escape) {
        a.kind = Kind::Close;
        return a;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F8) {
        // F5 gives n = 4 and so page 4; Alt+F3 gives sub-page 2 of page 7. Alt+F8 has no sub-page
        // and leaves the action empty.
        const int n = key - Qt::Key_F1;
        if (alt) {
            if (n <= 6) {
                a.kind = Kind::ShowSubPage;
                a.page = 7;
                a.subPage = n;
            }
        } else {
            a.kind = Kind::ShowPage;
            a.page = n;
        }
        return a;
    }
    if (c.searchActive || alt)
        return a;
    const bool listPage = c.page >= 4 && c.page <= 6;
    switch (key) {
    case Qt::Key_F:
        if (listPage && !shift) {
            a.kind = Kind::AddRow;
            a.page = c.page;
        }
        break;
    case Qt::Key_T:
        if (listPage && !shift) {
            a.kind = Kind::DeleteRow;
            a.page = c.page;
        }
        break;
    case Qt::Key_N:
        if (shift && c.page == 0 && !c.pageAcceptShown)
            a.kind = Kind::NameChange;
        break;
    case Qt::Key_M:
        if (shift)
            break;
        if (listPage) {
            a.kind = Kind::ModifyRow;
            a.page = c.page;
        } else if (c.page >= 0 && c.page <= 3) {
            // Indexed by the page, so the order must follow pages 0 to 3.
            static const char* const fields[] = {"cbjogvi", "eAcimi", "eTajsz", "eAdosz"};
            a.kind = Kind::Focus;
            a.page = c.page;
            a.focus = QString::fromLatin1(fields[c.page]);
        } else if (c.page == 7 && (c.subPage == 0 || c.subPage == 1) && !c.pageAcceptShown) {
            a.kind = Kind::Focus;
            a.page = 7;
            a.subPage = c.subPage;
            a.focus = c.subPage == 0 ? QStringLiteral("EMaxBetn") : QStringLiteral("eABelep");
            a.showPanel = true;
        }
        break;
    default:
        break;
    }
    return a;
}
