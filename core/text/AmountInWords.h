#pragma once

#include <QString>

// A whole amount from 0 to 999 999 999 written out in Hungarian words for payment documents:
// "nulla" for 0, otherwise "azaz " and the words (1 001: "azaz egyezer-egy").
// Throws std::out_of_range for an amount outside that range.
QString AmountInWords(qint64 amount);
