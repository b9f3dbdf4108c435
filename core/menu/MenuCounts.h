#pragma once

#include <QString>

class TDataModule1;

namespace mainmenu {

// The count behind a precondition or a year-end test of the main menu: the data module's state counts,
// the rights tables for "EJOG" and "ECSOPORT", and the few keys that the state counts do not answer
// (the annual tax rows of years outside 2014-2023 and the keys of the two hidden year-end entries),
// counted the same way as their neighbours. Throws DbError on a database failure.
int MenuCount(TDataModule1& dm, const QString& key);

} // namespace mainmenu
