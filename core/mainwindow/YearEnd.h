#pragma once

#include "core/mainwindow/MenuJobContext.h"

// "2024-es év előkészítése": prepares the new year once December is closed. Checks the closed
// December and the database version, warns to back up, then deals with what blocks the preparation
// (open pay items of the closing year, monthly rows of the new year already there: each may be
// deleted on request) and, while the current year is still the closing one, asks the two questions
// of the preparation and runs the batch runner with job "E".
class YearEndPreparation {
public:
    explicit YearEndPreparation(MenuJobContext context) : c_(std::move(context)) {}

    // False when it was refused before the backup warning; true once it went on (the period may
    // have changed then: the caller refreshes what shows it).
    bool run();

private:
    MenuJobContext c_;

    // The steps after the backup warning.
    void prepare();
};

// The two hidden year-end entries, reached by their handlers only.
class HiddenYearEnd {
public:
    explicit HiddenYearEnd(MenuJobContext context) : c_(std::move(context)) {}

    // "2024-es év zárása": refused while pay items of 2009 are open or the closing ran already; runs
    // the batch runner with job "E" while the current year is 2009.
    void closeYear();
    // "Felkészülés a 2010-es évre": refused when the preparation ran already; runs the batch runner
    // with job "F" while the current year is 2009.
    void prepareNextYear();

private:
    MenuJobContext c_;
};
