// Elements, their geometry and the list operations the passes are built on.

#include "ElementLists.h"
#include "slibconv/ConversionError.h"
#include "slibconv/SlibArc.h"
#include "slibconv/SlibBox.h"
#include "slibconv/SlibLine.h"
#include "slibconv/SlibPin.h"
#include "slibconv/SlibTemplate.h"
#include "slibconv/SymWriteContext.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace slibconv;
using slibconv_test::Describe;
using slibconv_test::List;

namespace {

// Checks lines, arcs, pins, templates and the linked element lists against values worked out by
// hand. Tests that need a list make their elements in a local ElementArena and chain them with
// List, so the tests share nothing but this constant geometry. Results are compared as numbers, as
// pointers or, for a transformed line, as the text Describe gives.
const SlibGeometry kGeometry{0.051, 0.5};

TEST(GeometryTest, NearnessIncludesDelta) {
    // The gap is about 0.05, just inside the 0.051 of kGeometry; 1.06 lies outside. A tolerance of
    // exactly 0.05 would fail here, since 1.05 - 1.0 comes out slightly above 0.05 in floating
    // point.
    EXPECT_TRUE(kGeometry.is_near(1.0, 1.05));
    EXPECT_TRUE(kGeometry.is_near(1.05, 1.0));
    EXPECT_FALSE(kGeometry.is_near(1.0, 1.06));
}

TEST(GeometryTest, ALineContainsOnlyPointsStrictlyInside) {
    const SlibLine flat(0, 0, 10, 0);
    EXPECT_TRUE(flat.ContainsPoint(kGeometry, 5, 0));
    EXPECT_FALSE(flat.ContainsPoint(kGeometry, 0, 0));
    // The point is on the line, but its 0.05 from the start is within the tolerance, so it counts
    // as the end.
    EXPECT_FALSE(flat.ContainsPoint(kGeometry, 0.05, 0));
    EXPECT_FALSE(flat.ContainsPoint(kGeometry, 10.5, 0));
    // Sideways no tolerance applies: 0.01 is below 0.051 and still refused.
    EXPECT_FALSE(flat.ContainsPoint(kGeometry, 5, 0.01));
    const SlibLine diagonal(0, 0, 10, 10);
    EXPECT_TRUE(diagonal.ContainsPoint(kGeometry, 5, 5));
    EXPECT_FALSE(diagonal.ContainsPoint(kGeometry, 5, 5.000001));
    // An upright line has no finite slope, so a check by slope alone could not decide it.
    const SlibLine upright(3, 0, 3, 10);
    EXPECT_TRUE(upright.ContainsPoint(kGeometry, 3, 4));
    EXPECT_FALSE(upright.ContainsPoint(kGeometry, 3.01, 4));
}

TEST(GeometryTest, Collinearity) {
    EXPECT_TRUE(is_collinear(SlibLine(0, 2, 5, 2), SlibLine(7, 2, 9, 2)));
    // Both lie on y = x + 1; the gap between them does not matter.
    EXPECT_TRUE(is_collinear(SlibLine(0, 1, 1, 2), SlibLine(3, 4, 5, 6)));
    EXPECT_TRUE(is_collinear(SlibLine(1, 0, 1, 5), SlibLine(1, 7, 1, 9)));
    EXPECT_FALSE(is_collinear(SlibLine(0, 0, 5, 0), SlibLine(0, 0, 0, 5)));
    EXPECT_FALSE(is_collinear(SlibLine(0, 0, 5, 0), SlibLine(0, 1, 5, 1)));
    // Parallel is not enough: these are y = x + 1 and y = x + 2.
    EXPECT_FALSE(is_collinear(SlibLine(0, 1, 1, 2), SlibLine(0, 2, 1, 3)));
}

TEST(GeometryTest, ArcMidpointTakesTheShorterWay) {
    const double half = std::cos(M_PI / 4);
    const SlibPoint quarter = arc_midpoint({1, 0}, {0, 0}, {0, 1});
    EXPECT_NEAR(quarter.x, half, 1e-12);
    EXPECT_NEAR(quarter.y, half, 1e-12);
    // Swapped ends must give the same point, not the opposite one at (-half, -half).
    const SlibPoint back = arc_midpoint({0, 1}, {0, 0}, {1, 0});
    EXPECT_NEAR(back.x, half, 1e-12);
    EXPECT_NEAR(back.y, half, 1e-12);
    // Both ways round are equally long here; the expected answer is the upper one,
    // counterclockwise from the start.
    const SlibPoint halfTurn = arc_midpoint({1, 0}, {0, 0}, {-1, 0});
    EXPECT_NEAR(halfTurn.x, 0, 1e-12);
    EXPECT_NEAR(halfTurn.y, 1, 1e-12);
}

TEST(GeometryTest, Extents) {
    const SlibArc arc({1, 0}, {0, 1}, {0, 0});
    // The second point has y = 1, yet the maximum is 0, so that point does not count towards the
    // extent.
    EXPECT_EQ(arc.MaxY(kGeometry), 0);
    EXPECT_EQ(arc.MaxX(kGeometry), 1);
    const SlibPin right("P", 2, 3, "RIGHT");
    // A pin given by one point reaches 0.5, the second value of kGeometry, in its direction: 2 +
    // 0.5.
    EXPECT_EQ(right.MaxX(kGeometry), 2.5);
    EXPECT_EQ(right.MinX(kGeometry), 2);
    const SlibPin converted("P", {2, 3}, {0, 4}, "LEFT");
    // With both ends given, the extent runs between them and nothing is added.
    EXPECT_EQ(converted.MinX(kGeometry), 0);
    EXPECT_EQ(converted.MaxY(kGeometry), 4);
    const SlibTemplate marker("t");
    // A box that took this value in would reach 9999.99, so the box functions have to pass
    // templates over.
    EXPECT_EQ(marker.MaxX(kGeometry), 9999.99);
}

TEST(GeometryTest, TemplatesTakeNoPartInBoxes) {
    ElementArena arena;
    SlibObject* list = List({arena.Make<SlibTemplate>("t"), arena.Make<SlibLine>(1, 2, 3, 4),
                             arena.Make<SlibPin>("P", 5, 0, "UP")});
    const SlibBox all = bounding_box(list, kGeometry);
    EXPECT_EQ(all.MinX, 1);
    EXPECT_EQ(all.MaxX, 5);
    EXPECT_EQ(all.MinY, 0);
    EXPECT_EQ(all.MaxY, 4);
    // The body leaves the pin at (5, 0) out, which moves MaxX from 5 to 3 and MinY from 0 to 2.
    const SlibBox body = body_bounding_box(list, kGeometry);
    EXPECT_EQ(body.MaxX, 3);
    EXPECT_EQ(body.MinY, 2);
    const SlibBox none = bounding_box(List({arena.Make<SlibTemplate>("t")}), kGeometry);
    EXPECT_EQ(none.MaxX, 0);
}

TEST(GeometryTest, CopiesTurnAboutTheOriginThenMove) {
    ElementArena arena;
    // Slightly more than a true quarter turn, because 3.1415927 exceeds pi; the line is therefore
    // compared as text, not by exact coordinates.
    const double quarter = 3.1415927 * (1.0 / 180) * 1 * 90;
    const SlibObject* line = SlibLine(0, 0, 1, 0).Transform(arena, 5, 5, quarter);
    // (1, 0) turns to (0, 1) and then moves to (5, 6). Moving first would end at (-5, 6).
    EXPECT_EQ(Describe(line), "line 5,5 5,6");
    const auto* pin =
        static_cast<const SlibPin*>(SlibPin("P", {1, 0}, {2, 0}, "RIGHT").Transform(arena, 0, 0, quarter));
    // The direction word is not turned with the pin, and the copy's flag is clear although its
    // source was made with two ends.
    EXPECT_EQ(pin->direction, "RIGHT");
    EXPECT_FALSE(pin->converted);
    // Callers must expect null here; append_object accepts it and returns the list unchanged.
    EXPECT_EQ(SlibTemplate("t").Transform(arena, 0, 0, 0), nullptr);
}

TEST(ElementListTest, DeleteKeepsTheLinkOfTheRemovedElement) {
    ElementArena arena;
    SlibObject* a = arena.Make<SlibLine>(0, 0, 1, 0);
    SlibObject* b = arena.Make<SlibPin>("B", 0, 0, "UP");
    SlibObject* c = arena.Make<SlibLine>(0, 0, 2, 0);
    SlibObject* list = List({a, b, c});
    EXPECT_EQ(next_of_kind(list, SlibKind::Pin), b);
    EXPECT_EQ(next_of_kind(c, SlibKind::Pin), nullptr);
    list = delete_object(list, b);
    // The removed element still points onward, so a loop can delete the current element and then
    // step to its next.
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(a->next, c);
    // Removing the head changes where the list starts, so the returned pointer has to replace the
    // old one.
    list = delete_object(list, a);
    EXPECT_EQ(list, c);
    EXPECT_THROW(delete_object(list, a), ConversionError);
    EXPECT_EQ(append_object(nullptr, a), a);
    EXPECT_EQ(append_object(c, nullptr), c);
}

TEST(SymlibRoundTest, HalvesGoAwayFromZero) {
    // Rounding halves to even would give 12 and -2 for the first two. NaN becomes 0 and values
    // beyond int stop at its limits, where a plain cast would be undefined.
    const std::pair<double, long long> cases[] = {
        {12.5, 13},        {-2.5, -3},
        {-0.4, 0},         {0, 0},
        {0.49, 0},         {0.5, 1},
        {std::nan(""), 0}, {1e300, INT_MAX},
        {-1e300, INT_MIN}, {std::numeric_limits<double>::infinity(), INT_MAX}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(symlib_round(value), rounded) << value;
}

} // namespace
