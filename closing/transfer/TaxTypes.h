#pragma once

#include <QList>
#include <QString>

namespace transfer {

// One tax type to which the employer transfers money: its account, name and include-flag keys in the
// instance settings and how each is stored.
struct TaxTypeRow {
    QString code;                // the code shown ("103")
    QString designedLabel;       // the row's label as designed
    QString accountKey;          // PWE<code>, except 291 and 293 (PWE125, PWE188)
    QString nameKey;             // PWE<code>_N, likewise
    QString includeKey;          // PWE<code>_KELL, always by the code shown
    QString labelName;           // the object name of the code label ("Label10")
    bool accountInserts = false; // the account is inserted when missing (else only updated)
    bool nameInserts = false;    // the name is inserted when missing (else only updated)
    bool labelFromName = false;  // the page-1 row label shows the stored name
    bool dimmed = false;         // label and code shown dimmed
};

// The 23 tax types in the order of the window's rows.
const QList<TaxTypeRow>& TaxTypeRows();

} // namespace transfer
