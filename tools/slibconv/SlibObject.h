#pragma once

#include "slibconv/SlibGeometry.h"

#include <string>

namespace slibconv {

class ElementArena;
struct SymWriteContext;

enum class SlibKind { Line = 0, Arc = 1, Circle = 2, Pin = 3, Template = 4, Text = 5 };

// One drawing element of a symbol, in slib units. A symbol is a singly linked
// list of elements in text order; the arena of the conversion owns them, so
// a pass can still step from an element it has just removed to its former
// successor.
class SlibObject {
public:
    virtual ~SlibObject() = default;

    // A copy rotated counter-clockwise by angle (radians) about the origin
    // and then moved by (dx, dy); nullptr for a kind that is not copied.
    virtual SlibObject* Transform(ElementArena& arena, double dx, double dy, double angle) const = 0;
    // The element's part of its symbol block in output.sym.
    virtual void WriteSym(SymWriteContext& context) const = 0;
    // Not virtual: the passes ask it of every element they walk past.
    SlibKind Kind() const { return kind_; }
    // The point coincides with an end point of the element.
    virtual bool HasEndpoint(const SlibGeometry& geometry, double x, double y) const = 0;
    virtual double MaxX(const SlibGeometry& geometry) const = 0;
    virtual double MaxY(const SlibGeometry& geometry) const = 0;
    virtual double MinX(const SlibGeometry& geometry) const = 0;
    virtual double MinY(const SlibGeometry& geometry) const = 0;
    // The point lies strictly inside the element.
    virtual bool ContainsPoint(const SlibGeometry&, double, double) const { return false; }
    // The element's line of output.slib.
    virtual void WriteSlib(std::string& text) const = 0;

    SlibObject* next = nullptr;

protected:
    explicit SlibObject(SlibKind kind) : kind_(kind) {}

private:
    SlibKind kind_;
};

// The list with item (and the chain hanging on it) linked after its last
// element.
SlibObject* append_object(SlibObject* list, SlibObject* item);
// The first element at or after position of the kind, or nullptr.
SlibObject* next_of_kind(SlibObject* position, SlibKind kind);
// The list without element. The element keeps its own link, so a walk can go
// on from it. An element that is not in the list is a broken invariant.
SlibObject* delete_object(SlibObject* list, SlibObject* element);

} // namespace slibconv
