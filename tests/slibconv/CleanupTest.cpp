// The clean-up passes on element lists, one pass or one setting at a time.

#include "ElementLists.h"
#include "slibconv/SlibArc.h"
#include "slibconv/SlibLine.h"
#include "slibconv/SlibPin.h"
#include "slibconv/SymbolCleanup.h"

#include <gtest/gtest.h>

using namespace slibconv;
using slibconv_test::Describe;
using slibconv_test::List;

namespace {

// Each test gets its own settings, geometry and arena. Elements are made in the arena and handed
// around as plain pointers, so nothing here deletes them and no list may be used after its test
// ends. Cleanup() builds a new pass object at each call, which lets a test change the settings
// between two calls.
class CleanupTest : public ::testing::Test {
protected:
    SlibObject* Line(double x1, double y1, double x2, double y2) {
        return arena.Make<SlibLine>(x1, y1, x2, y2);
    }
    SlibObject* Pin(const char* name, double x, double y, const char* direction) {
        return arena.Make<SlibPin>(name, x, y, direction);
    }
    SymbolCleanup Cleanup() { return SymbolCleanup(settings, geometry, arena); }

    SlibSettings settings;
    SlibGeometry geometry{0.051, 0.5};
    ElementArena arena;
};

// Cutting 0..10 at pin A leaves 0..3 and adds the rest as a new line from 10 to 3. That piece has
// to be visited as well for pin B to cut it into 10..7 and 3..7. The expected text also fixes that
// the pins come out ahead of the lines.
TEST_F(CleanupTest, PiecesAddedByDivisionAreDividedToo) {
    SlibObject* list = List({Line(0, 0, 10, 0), Pin("A", 3, 0, "UP"), Pin("B", 7, 0, "UP")});
    EXPECT_EQ(Describe(Cleanup().divide_lines(list)),
              "pin A 3,0 UP; pin B 7,0 UP; line 0,0 3,0; line 10,0 7,0; line 3,0 7,0");
}

// A line goes when another covers it, whichever direction it was drawn in and whichever comes
// first in the list. The third pair shows the tolerance: an end 0.04 off the longer line still
// counts as lying on it. In the last pair 5..15 reaches past 0..10, so both stay.
TEST_F(CleanupTest, DuplicatesGoWhereverTheyStand) {
    EXPECT_EQ(Describe(Cleanup().delete_duplicate_lines(List({Line(0, 0, 10, 0), Line(10, 0, 0, 0)}))),
              "line 0,0 10,0");
    EXPECT_EQ(Describe(Cleanup().delete_duplicate_lines(List({Line(2, 0, 8, 0), Line(0, 0, 10, 0)}))),
              "line 0,0 10,0");
    EXPECT_EQ(Describe(Cleanup().delete_duplicate_lines(List({Line(0, 0, 10, 0), Line(0, 0.04, 4, 0)}))),
              "line 0,0 10,0");
    EXPECT_EQ(Describe(Cleanup().delete_duplicate_lines(List({Line(0, 0, 10, 0), Line(5, 0, 15, 0)}))),
              "line 0,0 10,0; line 5,0 15,0");
}

// Even with the setting off, the pin takes the one line that starts at it, and its conversion
// point becomes that line's far end. With it on, the pin goes on through the next line to 0,0,
// whichever way round the lines are drawn, and stops where the path turns upwards.
TEST_F(CleanupTest, PinLinesAreAbsorbedOnlyWhenAsked) {
    settings.continous_pins = false;
    SlibObject* list = List({Pin("A", -3, 0, "LEFT"), Line(-3, 0, -2, 0), Line(-2, 0, 0, 0)});
    EXPECT_EQ(Describe(Cleanup().convert_pins(list)), "line -2,0 0,0; pin A -3,0>-2,0 LEFT");
    settings.continous_pins = true;
    // A new list is needed, because the first call already took a line out and changed the pin.
    list = List({Pin("A", -3, 0, "LEFT"), Line(-2, 0, -3, 0), Line(0, 0, -2, 0), Line(0, 0, 0, 0.5),
                 Line(5, 5, 6, 6)});
    EXPECT_EQ(Describe(Cleanup().convert_pins(list)), "line 0,0 0,0.5; line 5,5 6,6; pin A -3,0>0,0 LEFT");
}

// Without the arc this pin would run on to 0,0, as in the test before. The arc shares the joint at
// -2,0, so the second line has to stay.
TEST_F(CleanupTest, AnArcEndingAtAJointStopsTheAbsorption) {
    SlibObject* list = List({Pin("A", -3, 0, "LEFT"), Line(-3, 0, -2, 0), Line(-2, 0, 0, 0),
                             arena.Make<SlibArc>(SlibPoint{-2, 0}, SlibPoint{-1, 1}, SlibPoint{-1, 0})});
    EXPECT_EQ(Describe(Cleanup().convert_pins(list)), "line -2,0 0,0; arc -2,0 -1,1; pin A -3,0>-2,0 LEFT");
}

// The pin faces away from its conversion point: with the point at -1,0 the line comes from the
// left and the pin looks RIGHT. A conversion point equal to the pin gives no direction, and LEFT
// is used.
TEST_F(CleanupTest, ConvertedPinsTakeTheSideTheirLineComesFrom) {
    const std::pair<SlibPoint, const char*> cases[] = {
        {{-1, 0}, "RIGHT"}, {{1, 0}, "LEFT"}, {{0, -1}, "UP"}, {{0, 1}, "DOWN"}, {{0, 0}, "LEFT"}};
    for (const auto& [conversion, side] : cases) {
        SlibObject* pin = arena.Make<SlibPin>("P", SlibPoint{0, 0}, conversion, "ANY_ROTATION");
        EXPECT_EQ(static_cast<SlibPin*>(Cleanup().infer_pin_sides(pin))->direction, side);
    }
}

// The last row works the other way round from the rest: sides are inferred when
// unknown_pin_direction is false, which turns Q from ANY_ROTATION to LEFT. P keeps its LEFT
// throughout, although its line would suggest DOWN, because its direction was given.
TEST_F(CleanupTest, EachPassRunsOnlyWhenItsSettingAsks) {
    struct Case {
        bool SlibSettings::*setting;
        bool value;
        std::string expected;
    };
    const Case cases[] = {
        {&SlibSettings::divide_lines, false, "line 0,0 10,0; pin Q 5,0 ANY_ROTATION; pin P 0,1>0,2 LEFT"},
        {&SlibSettings::delete_zero_length_lines, false,
         "line 3,3 3,3; pin Q 5,0 ANY_ROTATION; line 0,0 5,0; line 10,0 5,0; pin P 0,1>0,2 LEFT"},
        {&SlibSettings::convert_pins, false,
         "pin P 0,1 LEFT; line 0,1 0,2; pin Q 5,0 ANY_ROTATION; line 0,0 5,0; line 10,0 5,0"},
        {&SlibSettings::unknown_pin_direction, false,
         "pin Q 5,0 LEFT; line 0,0 5,0; line 10,0 5,0; pin P 0,1>0,2 LEFT"},
    };
    for (const Case& c : cases) {
        // Starting again from the defaults makes the named setting the only one that differs in
        // each case.
        settings = SlibSettings();
        settings.*c.setting = c.value;
        // The list is built anew for each case, since a run relinks and changes its elements.
        SlibObject* list = List({Line(0, 0, 10, 0), Pin("P", 0, 1, "LEFT"), Line(0, 1, 0, 2),
                                 Line(3, 3, 3, 3), Pin("Q", 5, 0, "ANY_ROTATION")});
        EXPECT_EQ(Describe(Cleanup().Run(list)), c.expected);
    }
}

} // namespace
