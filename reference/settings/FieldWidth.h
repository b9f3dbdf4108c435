#pragma once

class QLineEdit;

// Gives a line edit room for the given number of characters of its font (accented capitals included),
// so that a value as long as the field takes is shown whole. A field of up to four characters keeps that
// width.
void FitFieldToLength(QLineEdit* edit, int characters);
