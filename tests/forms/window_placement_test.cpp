/*
 * Checks how a window's frame is fitted into a screen's available area: moved where it sticks out,
 * shrunk where it is larger.
 */
#include "forms/window_placement.h"

#include <gtest/gtest.h>

using orbelin::forms::KeptOnScreen;

namespace {

struct Case {
    const char* name;
    QRect frame;
    QRect expected;
};

// A 1280 x 1024 screen with a 40-pixel panel at its top.
const QRect kAvailable{0, 40, 1280, 984};

TEST(KeptOnScreen, MovesAndShrinksOnlyWhatDoesNotFit)
{
    // Off the right and bottom: x becomes 1280 - 643 = 637, and y becomes 40 + 984 - 467 = 557.
    const Case cases[] = {
        {"fits", {100, 100, 643, 467}, {100, 100, 643, 467}},
        {"off the right and bottom", {1000, 900, 643, 467}, {637, 557, 643, 467}},
        {"off the left and top", {-50, 0, 643, 467}, {0, 40, 643, 467}},
        {"wider than the screen", {200, 100, 2000, 467}, {0, 100, 1280, 467}},
        {"taller and wider", {10, 10, 3000, 3000}, {0, 40, 1280, 984}},
        {"exactly the area", {0, 40, 1280, 984}, {0, 40, 1280, 984}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeptOnScreen(c.frame, kAvailable), c.expected);
    }
}

TEST(KeptOnScreen, AScreenOfNoKnownSizeChangesNothing)
{
    // A null rectangle offers no area to fit into, so the frame comes back untouched.
    EXPECT_EQ(KeptOnScreen({5, 5, 100, 100}, QRect()), QRect(5, 5, 100, 100));
}

}  // namespace
