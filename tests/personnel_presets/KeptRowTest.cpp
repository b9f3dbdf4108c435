#include "personnel/presets/KeptRow.h"

#include <gtest/gtest.h>

// A reload of the same person returns to the row last shown; another person starts at the first row.
TEST(KeptRowTest, ReturnsToTheRowOfTheSamePersonOnly)
{
    KeptRow kept;
    kept.personShown(7);
    EXPECT_EQ(kept.in(3), 0);
    kept.shown(2);
    kept.personShown(7);
    EXPECT_EQ(kept.in(3), 2);
    // No row shown (an emptied grid) and no person (a cleared window) forget nothing.
    kept.shown(-1);
    kept.personShown(0);
    EXPECT_EQ(kept.in(3), 2);
    kept.personShown(8);
    EXPECT_EQ(kept.in(3), 0);
}

// Fewer rows after a delete select the last one; an empty list selects none.
TEST(KeptRowTest, StaysWithinTheRowsThereAre)
{
    KeptRow kept;
    kept.personShown(7);
    kept.shown(4);
    EXPECT_EQ(kept.in(2), 1);
    EXPECT_EQ(kept.in(0), -1);
    EXPECT_EQ(kept.in(5), 4);
}
