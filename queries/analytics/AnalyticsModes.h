#pragma once

#include <QChar>
#include <QString>

namespace queries {

// One mode of the analytics dialog: its caption, labels, pick list, procedure and print layouts.
struct AnalyticsMode {
    QChar letter;
    int captionNumber;
    QString title;
    QString codeLabel;
    QString allCaption; // empty: the "all" button is hidden
    QString pickKind;
    QString procedure;          // empty: the batch runner's job "I"
    QChar layout;               // "Lista indul"
    QChar panelLayout;          // the "..." panel
    bool contributions = false; // 'N', 'E': no cut-off, by month and by name at the set-up
    bool monthOnly = false;     // 'E': the run kind stays "Havi"
};

// The mode of the letter, or nullptr for a letter outside the table.
const AnalyticsMode* FindAnalyticsMode(QChar letter);

} // namespace queries
