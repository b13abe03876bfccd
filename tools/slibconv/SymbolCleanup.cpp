/*
 * Rewrites the element list of one symbol before it is written. Run hands the list from pass to
 * pass and takes back the head each time, because a pass may delete the first element. Dividing
 * comes first, since its halves can have zero length or repeat other lines, and the next two
 * passes remove those. Pins follow, because a pin line is recognised by counting the lines that
 * meet at a point, so a leftover duplicate would block the conversion. Sides are inferred last,
 * when converted pins already have their reach.
 */
#include "slibconv/SymbolCleanup.h"

#include "slibconv/ElementArena.h"
#include "slibconv/SlibArc.h"
#include "slibconv/SlibBox.h"
#include "slibconv/SlibLine.h"
#include "slibconv/SlibPin.h"

#include <optional>
#include <vector>

namespace slibconv {

namespace {

// The first point of a line, an arc or a pin, and the second of a line or an arc.
struct EndPoints {
    SlibPoint first;
    SlibPoint second;
    bool hasSecond = false;
};

// False for the kinds that have no end points.
bool GetEndPoints(const SlibObject& element, EndPoints& ends) {
    switch (element.Kind()) {
    case SlibKind::Line: {
        const auto& line = static_cast<const SlibLine&>(element);
        ends = {line.first(), line.second(), true};
        return true;
    }
    case SlibKind::Arc: {
        const auto& arc = static_cast<const SlibArc&>(element);
        ends = {arc.first(), arc.second(), true};
        return true;
    }
    case SlibKind::Pin:
        ends = {static_cast<const SlibPin&>(element).point(), {}, false};
        return true;
    default:
        return false;
    }
}

// Where another element ends on a line: the line goes, and a collinear
// element that overlaps it goes too, leaving the extra line that spans what
// the two covered beyond the split point.
struct Division {
    SlibObject* other = nullptr;
    bool otherGoes = false;
    // The points are copies, so divide_lines can still build the pieces from them after it has
    // deleted the other element.
    SlibPoint split;
    std::optional<SlibPoint> extraFrom;
    SlibPoint extraTo;
};

// The line's inside test with its box worked out once: the passes ask it of
// every other element, and the box rejects nearly all of them.
class InsideOf {
public:
    InsideOf(const SlibLine& line, const SlibGeometry& geometry)
        : line_(line), geometry_(geometry), box_{line.MinX(geometry), line.MaxX(geometry),
                                                 line.MinY(geometry), line.MaxY(geometry)} {}

    bool operator()(SlibPoint point) const {
        return point.x <= box_.MaxX && point.x >= box_.MinX && point.y <= box_.MaxY && point.y >= box_.MinY &&
               line_.ContainsPoint(geometry_, point.x, point.y);
    }

private:
    const SlibLine& line_;
    const SlibGeometry& geometry_;
    SlibBox box_;
};

// Answers the first division in list order and stops. Other elements that end on the same line are
// found later, when divide_lines visits the pieces.
std::optional<Division> FindDivision(SlibObject* list, const SlibLine& line, const SlibGeometry& geometry) {
    const InsideOf inside(line, geometry);
    EndPoints ends;
    for (SlibObject* other = list; other; other = other->next) {
        if (other == &line || !GetEndPoints(*other, ends))
            continue;
        Division division{other, false, {}, std::nullopt, {}};
        SlibPoint far;
        // When both ends lie inside, the first one is the split point and the second becomes far.
        if (inside(ends.first)) {
            division.split = ends.first;
            far = ends.second;
        } else if (ends.hasSecond && inside(ends.second)) {
            division.split = ends.second;
            far = ends.first;
        } else {
            continue;
        }
        // Line (0,0)-(10,0) overlapped by (5,0)-(15,0) splits at (5,0). The other line covers
        // (10,0), so the extra line runs from (10,0) to (15,0) and nothing drawn is lost. An
        // overlap of (2,0)-(5,0) lies wholly within the line, so extraFrom stays empty: the two
        // halves already cover it.
        if (other->Kind() == SlibKind::Line && is_collinear(line, static_cast<const SlibLine&>(*other))) {
            const auto& overlap = static_cast<const SlibLine&>(*other);
            if (overlap.ContainsPoint(geometry, line.x1, line.y1))
                division.extraFrom = line.first();
            else if (overlap.ContainsPoint(geometry, line.x2, line.y2))
                division.extraFrom = line.second();
            division.extraTo = far;
            division.otherGoes = true;
        }
        return division;
    }
    return std::nullopt;
}

// Both of b's points lie within delta of a's box: no test of
// delete_duplicate_lines can hold otherwise.
bool NearBox(const SlibLine& a, const SlibLine& b, const SlibGeometry& geometry) {
    const double minX = a.MinX(geometry) - geometry.delta;
    const double maxX = a.MaxX(geometry) + geometry.delta;
    const double minY = a.MinY(geometry) - geometry.delta;
    const double maxY = a.MaxY(geometry) + geometry.delta;
    return b.x1 >= minX && b.x1 <= maxX && b.x2 >= minX && b.x2 <= maxX && b.y1 >= minY && b.y1 <= maxY &&
           b.y2 >= minY && b.y2 <= maxY;
}

// b repeats a, lies inside it, or runs from one of its ends to a point inside it.
bool Repeats(const SlibLine& a, const SlibLine& b, const SlibGeometry& geometry) {
    if (!NearBox(a, b, geometry))
        return false;
    const bool firstAtEnd = a.HasEndpoint(geometry, b.x1, b.y1);
    const bool secondAtEnd = a.HasEndpoint(geometry, b.x2, b.y2);
    const bool firstInside = a.ContainsPoint(geometry, b.x1, b.y1);
    const bool secondInside = a.ContainsPoint(geometry, b.x2, b.y2);
    // The test works one way: it asks whether b adds nothing to a, so a long b survives a short a.
    // The caller also tries the pair the other way round. For a = (0,0)-(10,0), the line b =
    // (4,0)-(10,0) has its second point at an end and its first inside, so it repeats a.
    return (firstAtEnd && secondAtEnd) || (firstInside && secondInside) || (firstAtEnd && secondInside) ||
           (secondAtEnd && firstInside);
}

// The pin line of a pin: the only line that ends at the pin, when it runs
// along an axis and no arc ends there too. A is its end at the pin, B its far end.
struct PinLine {
    SlibLine* line;
    SlibPoint a;
    SlibPoint b;
};

// Scans the whole list even after a match, because a second line or an arc at the pin rules the
// conversion out.
std::optional<PinLine> FindPinLine(SlibObject* list, const SlibPin& pin, const SlibGeometry& geometry) {
    int count = 0;
    bool axisParallel = false;
    PinLine found{};
    for (SlibObject* element = list; element; element = element->next) {
        if (element->Kind() == SlibKind::Arc && element->HasEndpoint(geometry, pin.x, pin.y))
            return std::nullopt;
        if (element->Kind() != SlibKind::Line || !element->HasEndpoint(geometry, pin.x, pin.y))
            continue;
        auto* line = static_cast<SlibLine*>(element);
        ++count;
        axisParallel = axisParallel || is_axis_parallel(*line);
        found = {line, line->first(), line->second()};
        // Turns the line so that a is at the pin, one axis at a time. For a pin at (0,0) and a
        // line (10,0)-(0,0), x1 is not near the pin, so b.x becomes 10 and a.x becomes 0, while y
        // stays as it is.
        if (!geometry.is_near(line->x1, pin.x)) {
            found.b.x = line->x1;
            found.a.x = pin.x;
        }
        if (!geometry.is_near(line->y1, pin.y)) {
            found.b.y = line->y1;
            found.a.y = pin.y;
        }
    }
    // With several lines at the pin, found holds just the last of them, so it may be used for a
    // count of one alone.
    if (count != 1 || !axisParallel)
        return std::nullopt;
    return found;
}

// Pins and texts at the point are not counted, as they do not make a joint.
int CountEndingAt(const SlibObject* list, SlibPoint point, const SlibGeometry& geometry) {
    int count = 0;
    for (const SlibObject* element = list; element; element = element->next) {
        const SlibKind kind = element->Kind();
        if ((kind == SlibKind::Line || kind == SlibKind::Arc) &&
            element->HasEndpoint(geometry, point.x, point.y))
            ++count;
    }
    return count;
}

const char* InferredSide(const SlibPin& pin, const SlibBox& body) {
    // A converted pin is judged by its own two points and not by the body. The x values decide
    // first and y is compared when they are equal: x 10 with conv_x 5 gives RIGHT.
    if (pin.converted) {
        if (pin.conv_x < pin.x)
            return "RIGHT";
        if (pin.conv_x > pin.x)
            return "LEFT";
        if (pin.conv_y < pin.y)
            return "UP";
        if (pin.conv_y > pin.y)
            return "DOWN";
        return "LEFT";
    }
    const double cx = (body.MinX + body.MaxX) / 2;
    const double cy = (body.MinY + body.MaxY) / 2;
    // Strict here but inclusive for overBody, so a pin level with the top edge counts as above the
    // body. With a body from (0,0) to (10,20), a pin at (0,10) is LEFT and one at (0,20) is UP. A
    // pin diagonally off a corner meets neither condition and falls through to LEFT.
    const bool besideBody = body.MinY < pin.y && pin.y < body.MaxY;
    const bool overBody = body.MinX <= pin.x && pin.x <= body.MaxX;
    if (pin.x < cx && besideBody)
        return "LEFT";
    if (pin.x > cx && besideBody)
        return "RIGHT";
    if (pin.y > cy && overBody)
        return "UP";
    if (pin.y < cy && overBody)
        return "DOWN";
    return "LEFT";
}

} // namespace

SymbolCleanup::SymbolCleanup(const SlibSettings& settings, const SlibGeometry& geometry, ElementArena& arena)
    : settings_(settings), geometry_(geometry), arena_(arena) {}

SlibObject* SymbolCleanup::Run(SlibObject* list) {
    if (settings_.divide_lines)
        list = divide_lines(list);
    if (settings_.delete_zero_length_lines)
        list = delete_zero_length_lines(list);
    if (settings_.delete_duplicate_lines)
        list = delete_duplicate_lines(list);
    if (settings_.convert_pins)
        list = convert_pins(list);
    // When unknown directions are allowed, ANY_ROTATION is left in place for the writer.
    if (!settings_.unknown_pin_direction)
        list = infer_pin_sides(list);
    return list;
}

SlibObject* SymbolCleanup::divide_lines(SlibObject* list) {
    for (SlibObject* at = next_of_kind(list, SlibKind::Line); at;) {
        const auto& line = static_cast<const SlibLine&>(*at);
        const std::optional<Division> division = FindDivision(list, line, geometry_);
        if (division) {
            // Deleting the other element here does not touch at, whose points are still needed for
            // the pieces below.
            if (division->otherGoes)
                list = delete_object(list, division->other);
            SlibObject* pieces = nullptr;
            if (division->extraFrom)
                pieces = arena_.Make<SlibLine>(*division->extraFrom, division->extraTo);
            // Both halves end at the split point, so the second one runs backwards from the line's
            // old end.
            pieces = append_object(pieces, arena_.Make<SlibLine>(line.first(), division->split));
            pieces = append_object(pieces, arena_.Make<SlibLine>(line.second(), division->split));
            list = append_object(list, pieces);
        }
        // The successor is read after the pieces are appended, so they are visited too, even when
        // at was the last line. It is also read after the other element has gone, so it cannot be
        // that one, and before at itself is deleted.
        SlibObject* following = next_of_kind(at->next, SlibKind::Line);
        if (division)
            list = delete_object(list, at);
        at = following;
    }
    return list;
}

SlibObject* SymbolCleanup::delete_zero_length_lines(SlibObject* list) {
    for (SlibObject* at = next_of_kind(list, SlibKind::Line); at;) {
        SlibObject* following = next_of_kind(at->next, SlibKind::Line);
        const auto& line = static_cast<const SlibLine&>(*at);
        // Each axis is tested by itself. With a delta of 0.051, a line that moves 0.05 in both x
        // and y is dropped, although its length is about 0.07.
        if (geometry_.is_near(line.x2, line.x1) && geometry_.is_near(line.y2, line.y1))
            list = delete_object(list, at);
        at = following;
    }
    return list;
}

SlibObject* SymbolCleanup::delete_duplicate_lines(SlibObject* list) {
    // The next a is read after the inner loop, so lines deleted there are not visited. The inner
    // loop restarts from the head because a later line can also cover an earlier one.
    for (SlibObject* a = next_of_kind(list, SlibKind::Line); a; a = next_of_kind(a->next, SlibKind::Line)) {
        for (SlibObject* b = next_of_kind(list, SlibKind::Line); b;) {
            SlibObject* following = next_of_kind(b->next, SlibKind::Line);
            // Skipping a itself keeps the outer position valid, and of two identical lines the
            // earlier one stays.
            if (b != a &&
                Repeats(static_cast<const SlibLine&>(*a), static_cast<const SlibLine&>(*b), geometry_))
                list = delete_object(list, b);
            b = following;
        }
    }
    return list;
}

SlibObject* SymbolCleanup::convert_pins(SlibObject* list) {
    // New pins collect in a chain of their own and join the list after the loop, so the loop does
    // not visit them again.
    SlibObject* converted = nullptr;
    SlibObject* last = nullptr;
    for (SlibObject* at = next_of_kind(list, SlibKind::Pin); at;) {
        SlibObject* following = next_of_kind(at->next, SlibKind::Pin);
        const auto& pin = static_cast<const SlibPin&>(*at);
        if (const std::optional<PinLine> pinLine = FindPinLine(list, pin, geometry_)) {
            // The pin line must go before extend_pin runs. Otherwise it would be counted at B and
            // no joint would look like a plain continuation.
            list = delete_object(list, pinLine->line);
            const SlibPoint reach =
                settings_.continous_pins ? extend_pin(list, pinLine->a, pinLine->b) : pinLine->b;
            // Name and direction come from the old pin, which therefore has to stay until the new
            // one is made.
            SlibObject* made = arena_.Make<SlibPin>(pin.name, pinLine->a, reach, pin.direction);
            (last ? last->next : converted) = made;
            last = made;
            list = delete_object(list, at);
        }
        at = following;
    }
    // Converted pins end up behind the other elements in their original order, while unconverted
    // pins keep their places.
    return append_object(list, converted);
}

SlibPoint SymbolCleanup::extend_pin(SlibObject*& list, SlibPoint a, SlibPoint b) {
    // This stays the original pin line while B moves, so the direction cannot drift from one
    // absorbed line to the next.
    const SlibLine pinLine(a, b);
    for (;;) {
        bool absorbed = false;
        // Nothing changes during one scan, so the count at B holds for all of it.
        int endingAtB = -1;
        for (SlibObject* at = next_of_kind(list, SlibKind::Line); at && !absorbed;
             at = next_of_kind(at->next, SlibKind::Line)) {
            const auto& line = static_cast<const SlibLine&>(*at);
            bool startsAtB = false;
            bool endsAtB = false;
            if (geometry_.is_near(line.first(), b))
                startsAtB = is_collinear(pinLine, line);
            else if (geometry_.is_near(line.second(), b))
                endsAtB = is_collinear(pinLine, line);
            if (!startsAtB && !endsAtB)
                continue;
            if (endingAtB < 0)
                endingAtB = CountEndingAt(list, b, geometry_);
            // The candidate line itself accounts for the one. If another line or an arc also ends
            // at B, it is a real joint and the pin stops there.
            if (endingAtB != 1)
                continue;
            // B jumps to the far end of the line. A pin line (0,0)-(5,0) followed by (5,0)-(8,0)
            // now reaches (8,0), and a new scan starts from there.
            b = startsAtB ? line.second() : line.first();
            list = delete_object(list, at);
            absorbed = true;
        }
        // The loop ends because another round needs an absorbed line, and the list has a limited
        // number of them.
        if (!absorbed)
            return b;
    }
}

SlibObject* SymbolCleanup::infer_pin_sides(SlibObject* list) {
    if (!next_of_kind(list, SlibKind::Pin))
        return list;
    // Measured once, before the directions change, so the pins are all judged against the same
    // body.
    const SlibBox body = body_bounding_box(list, geometry_);
    for (SlibObject* at = next_of_kind(list, SlibKind::Pin); at; at = next_of_kind(at->next, SlibKind::Pin)) {
        auto& pin = static_cast<SlibPin&>(*at);
        // A direction that the slib text states is kept.
        if (pin.direction == "ANY_ROTATION")
            pin.direction = InferredSide(pin, body);
    }
    return list;
}

} // namespace slibconv
