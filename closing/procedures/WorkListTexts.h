#pragma once

#include <QString>

namespace database::worklisttexts {

// Whole forints with thousands grouping, as the payment documents print them ("1 234 567", "-5 000").
QString groupedWhole(qint64 value);

// Days or hours as the documents print them: whole numbers plain, others with a decimal comma and at
// most two decimals ("16", "7,5", "0,25"), alike from both engines.
QString quantityText(double value);

} // namespace database::worklisttexts
