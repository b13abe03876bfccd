/*
 * Copies, prints and matches text elements, treating a text as its anchor point. Its length on the
 * page plays no part in transforming or matching.
 */
#include "slibconv/SlibText.h"

#include "slibconv/ElementArena.h"
#include "slibconv/SymWriteContext.h"
#include "slibconv/TextFormat.h"

namespace slibconv {

SlibObject* SlibText::Transform(ElementArena& arena, double dx, double dy, double angle) const {
    const SlibPoint anchor = RotateAndMove({x, y}, dx, dy, angle);
    // The copy views the same characters as the original, so both depend on the same storage.
    return arena.Make<SlibText>(text, anchor.x, anchor.y, layer);
}

// Texts keep their blanks: the symlib reader takes every word up to -cl.
void SlibText::WriteSym(SymWriteContext& context) const {
    const SlibLayer* shown = context.layers.lookup(layer);
    // A layer that is not in the table counts as visible. An invisible one turns size 10 into 10i.
    const bool hidden = shown && !shown->visible;
    AppendFormat(context.text, "\ttext %.*s -cl %lld %lld %d%s", static_cast<int>(text.size()), text.data(),
                 context.X(x), context.Y(y), context.settings.font_size, hidden ? "i" : "");
}

bool SlibText::HasEndpoint(const SlibGeometry& geometry, double px, double py) const {
    return (px == x && py == y) || geometry.is_near({px, py}, {x, y});
}

void SlibText::WriteSlib(std::string& out) const {
    out.append("Text(").append(text).append(",").append(FixedList({x, y})).append(",").append(layer);
    out += ");\n";
}

} // namespace slibconv
