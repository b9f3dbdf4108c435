#pragma once

#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace listgen {

// How a run is rendered: for the printed list, or for the list file (cells after a TAB, no end marker,
// no filter echo, no continuation rows).
enum class RenderMode { Print, File };

// Renders one run of a list as finished fixed-width lines in zrk_lista_tmp under a render id of its
// own: title (kinds A A), column header (A C), detail rows (B B) in the order of the sort keys, each
// subtotal group's rule, values and spacer (B D, B F, B H), the grand total (D D, F F), and the closing
// rows (L A, then in print mode the end marker L B and the filter echo L C, L D, L E, L L). The print
// order is `sor`; a row split at the list's wrap column continues on the next `sor` with the same
// `seged_id`. Rows equal on every key keep the order of their row number.
//
// A run is one transaction: it leaves all of its rows or none. A list of totals only ('O') leaves out
// its detail rows. The list's header and footer lines (zrk_lista_lec) are not rows of the run; the
// printed list shows them at the top and bottom of its pages.
class ListRenderer {
public:
    ListRenderer(platform::Connection& db, std::function<int()> nextId,
                 std::function<QString(const QString&)> setting);

    // Renders the snapshot's list; returns the render id. Throws DbError with the message of a failed
    // statement or of a definition that cannot be rendered (nothing of the run is left then).
    int render(int snapshotId, RenderMode mode);

    // The centred end marker of a printed list.
    static inline const QString endMarker = QStringLiteral("~~~~~ V É G E ~~~~~");
    static inline const QString grandTotalLabel = QStringLiteral("Mindösszesen");
    static inline const QString filterHeading = QStringLiteral(" Szűrések :");

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    std::function<QString(const QString&)> setting_;
};

} // namespace listgen
