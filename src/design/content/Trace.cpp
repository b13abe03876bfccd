/*
 * Walks connectivity breadth-first from a start content. TraceStep fills the arrays in a
 * TDalTraceState that the whole walk shares, and each pass then expands the waiting instances and
 * nets, which can queue more for the next pass. The visited map of labels keeps a content from
 * being reported or expanded twice.
 */
#include "design/content/Trace.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentNet.h"

namespace {

// The view that holds the start: its owner, climbing through owning instances.
TDalContentBase* TraceView(const TDalContentBase* start) {
    TDalContentBase* owner = start->GetOwner();
    while (owner != nullptr && owner->IsInstance()) {
        owner = owner->GetOwner();
    }
    return owner;
}

// Steps every element of the frontier that is new, then drops the elements
// it held when the pass began (those found meanwhile wait for the next pass).
template <class Step> bool StepFrontier(TDalTraceState& trace, TDalContentArray<>& frontier, Step step) {
    bool progress = false;
    const int count = frontier.GetSize();
    for (int i = 0; i < count; ++i) {
        // Index access up to the fixed count stays valid when step appends to this same array,
        // which iterators need not survive.
        TDalContentBase* content = frontier[i];
        if (AddIfNew(trace, content)) {
            progress = true;
            step(*content);
        }
    }
    frontier.RemoveAt(0, count);
    return progress;
}

} // namespace

bool AddIfNew(TDalTraceState& trace, TDalContentBase* content) {
    if (content == nullptr) {
        return false;
    }
    const QString label = content->GetLabel();
    if (trace.visited.contains(label)) {
        return false;
    }
    // The label is recorded before the caller expands the content, so a feedback loop that leads
    // back here ends.
    trace.visited.insert(label, content);
    trace.result->Add(content);
    return true;
}

bool AddAllIfNew(TDalTraceState& trace, TDalContentArray<>& contents) {
    bool added = false;
    for (TDalContentBase* content : contents) {
        // AddIfNew stands first so that the short circuit can't skip an element once one was new;
        // the same order serves the loop in TraceConnectivity.
        added = AddIfNew(trace, content) || added;
    }
    contents.RemoveAll();
    return added;
}

int TraceConnectivity(const TDalContentBase* start, int direction, TDalContentArray<>& result, int steps) {
    if (start == nullptr || IsDesignBusy()) {
        return 0;
    }
    TDalTraceState trace;
    trace.direction = direction;
    trace.steps = steps;
    trace.result = &result;
    trace.view = TraceView(start);
    if (trace.view == nullptr || !start->TraceStep(trace)) {
        return 0;
    }
    if (trace.steps == 1) {
        AddAllIfNew(trace, trace.hierarchical);
        AddAllIfNew(trace, trace.instances);
        AddAllIfNew(trace, trace.nets);
        AddAllIfNew(trace, trace.ports);
    }
    // Entering with steps 3 permits two passes, counting down to 1; with -1 only a pass without
    // progress ends the loop.
    for (bool progress = true; (trace.steps == -1 || trace.steps > 1) && progress;) {
        progress = StepFrontier(trace, trace.instances, [&trace](TDalContentBase& instance) {
            static_cast<TDalContentInstance&>(instance).ExpandForTrace(trace);
        });
        progress = StepFrontier(trace, trace.nets,
                                [&trace](TDalContentBase& net) {
                                    static_cast<TDalContentNet&>(net).ExpandForTrace(trace);
                                }) ||
                   progress;
        progress = AddAllIfNew(trace, trace.ports) || progress;
        if (trace.steps != -1) {
            --trace.steps;
        }
    }
    // Instances still waiting when the steps run out are reported without being expanded.
    AddAllIfNew(trace, trace.instances);
    AddAllIfNew(trace, trace.hierarchical);
    return result.GetSize();
}
