#pragma once

#include <algorithm>

// The grid row a list page of the person record returns to after a reload: the row last shown of the
// same person, the first row of another person. A reload without a person (id 0) forgets nothing.
class KeptRow {
public:
    // The window shows the person of the id (0: none).
    void personShown(int person)
    {
        if (person == 0)
            return;
        if (person != person_)
            row_ = 0;
        person_ = person;
    }

    // The grid shows the row; -1 (no row) keeps the last one.
    void shown(int row)
    {
        if (row >= 0)
            row_ = row;
    }

    // The row to select among count rows: the kept one, the last when fewer rows remain; -1 for none.
    int in(int count) const { return count > 0 ? std::clamp(row_, 0, count - 1) : -1; }

private:
    int row_ = 0;
    int person_ = 0;
};
