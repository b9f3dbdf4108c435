#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The values a new person's record starts with for a kind of new employee (1 to 5, the first choices
// of the new-employee dialog; the settings of the default-contributions window): the rate fields of the
// contribution page with the two employment qualities, and the choices of the two tax-credit combos.
struct NewPersonDefaults {
    // (field name, value) of the contribution page's rate fields and the two employment qualities.
    QList<QPair<QString, QString>> fields;
    int taxCreditIndex = 1;  // "Adójóváírás": item 0 when "PW" n "AADOJO" is "I"
    int taxCredit3Index = 1; // the three-level credit: item 0 when "PW" n "KADOJO" is "I"

    // Reads the keys "PW" + category + suffix through the setting reader (empty when missing).
    static NewPersonDefaults read(const std::function<QString(const QString&)>& setting, int category);
};
