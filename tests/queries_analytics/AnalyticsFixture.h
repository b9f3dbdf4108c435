#pragma once

#include "tests/support/SessionFixture.h"

#include <QStringList>

// A small closed month for the analytics: March 2024, closing 2, three persons of unit 1 and pay point
// 1 (numbers 101 Kovács Éva, 102 Ábel Ádám, 103 Zöld Zoltán) and one of unit 9 (104 Kívül Károly);
// pay elements 100 "Alapbér", 150 "Jutalom" and the contribution 510 (type 3), which PWTBJ300 names.
// Zöld Zoltán's contribution is 0. Closing 2 of 2023 holds an item of Ábel Ádám too, and February's
// closing 1 one of Kovács Éva.
class AnalyticsFixture : public testsupport::SessionFixture {
protected:
    void SetUp() override;

    void addPerson(int id, int number, const QString& name, int unit);
    void addItem(int person, int element, int year, int month, int closing, int amount, int base = 0);
    // The rows of the list, "ssz|szemely|nev|n0|ch0|ch1" each, by ssz (ssz > 0 only unless headers).
    QStringList rows(int listId, bool headers = false);
    // The lines of the list's one-column copy (zrk_wlista1), by ssz.
    QStringList oneColumnLines(int listId);

    int nextItem_ = 1000;
};
