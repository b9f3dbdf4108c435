/*
 * Checks that windows are placed where they can be seen. KeptInside is pure arithmetic on
 * rectangles and is tested against a fixed area; PlaceBeside puts a real window at an offset from
 * its owner and is tested against the actual screen. A frame that sticks out is moved, never
 * resized.
 */
#include "core/ui/WindowPlacement.h"
#include "tests/core_ui/CaseName.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

struct KeepCase {
    const char* name;
    QRect frame;
    QRect kept;
};

class KeptInsideCases : public ::testing::TestWithParam<KeepCase> {};

// The available area of a 1280x1024 screen without a task bar.
const QRect screenArea(0, 0, 1280, 1024);

TEST_P(KeptInsideCases, FrameMovesBackInsideTheArea)
{
    EXPECT_EQ(KeptInside(GetParam().frame, screenArea), GetParam().kept);
}

// The corner row moves both ways: 1280 - 300 = 980 and 1024 - 200 = 824. Touching is still inside,
// as 880 + 400 is exactly 1280. If the frame is too large, the top left corner wins and the right
// and bottom stick out.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptInsideCases,
    ::testing::Values(
        KeepCase{"InsideStays", QRect(100, 50, 400, 300), QRect(100, 50, 400, 300)},
        // The About box beside a centred main window: 116 pixels past the right edge.
        KeepCase{"PastTheRightEdge", QRect(408, 367, 988, 610), QRect(292, 367, 988, 610)},
        KeepCase{"PastTheBottomEdge", QRect(10, 900, 300, 200), QRect(10, 824, 300, 200)},
        KeepCase{"PastTheLeftAndTopEdges", QRect(-40, -5, 300, 200), QRect(0, 0, 300, 200)},
        KeepCase{"PastTheBottomRightCorner", QRect(1200, 1000, 300, 200), QRect(980, 824, 300, 200)},
        KeepCase{"TouchingTheEdgesStays", QRect(880, 824, 400, 200), QRect(880, 824, 400, 200)},
        KeepCase{"LargerThanTheAreaKeepsTheCorner", QRect(300, 200, 1500, 1100), QRect(0, 0, 1500, 1100)}),
    CaseName());

// A function, because the screen can only be asked once the QGuiApplication exists.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(WindowPlacement, AWindowBesideItsOwnerNearTheEdgeStaysOnTheScreen)
{
    const QRect area = available();
    QWidget owner;
    owner.setGeometry(area.right() - 200, area.top() + 20, 150, 100);
    QDialog beside;
    beside.resize(300, 200);
    // Frames aside, the window would start 80 pixels left of the area's right edge and, being 300
    // wide, must be pushed back; the vertical offset of 40 stays.
    PlaceBeside(beside, owner, QPoint(120, 40));
    EXPECT_EQ(beside.frameGeometry().right(), area.right());
    EXPECT_EQ(beside.frameGeometry().top(), owner.frameGeometry().top() + 40);

    // With room on every side the offset is kept exactly.
    owner.setGeometry(area.left() + 10, area.top() + 10, 150, 100);
    PlaceBeside(beside, owner, QPoint(20, 30));
    EXPECT_EQ(beside.frameGeometry().topLeft(), owner.frameGeometry().topLeft() + QPoint(20, 30));
}

} // namespace
