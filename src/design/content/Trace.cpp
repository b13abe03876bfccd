#include "design/content/Trace.h"

#include "app/toolframe/DalContentNames.h"
#include "design/ContentMenus.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentNet.h"

#include <QMenu>

namespace {

// The view that holds the start: its owner, climbing through owning instances.
TDalContentBase* TraceView(const TDalContentBase* start) {
    TDalContentBase* owner = start->GetOwner();
    while (owner != nullptr && owner->IsInstance()) {
        owner = owner->GetOwner();
    }
    return owner;
}

void AddLevels(QMenu& menu, const QString& title, int firstId, const QString& last) {
    QMenu* levels = menu.addMenu(title);
    content_menu::AddCommand(*levels, QStringLiteral("1 Level"), firstId);
    for (int level = 2; level <= 5; ++level) {
        content_menu::AddCommand(*levels, QString::number(level) + QStringLiteral(" Levels"),
                                 firstId + level - 1);
    }
    content_menu::AddCommand(*levels, last, firstId + 5);
}

// Steps every element of the frontier that is new, then drops the elements
// it held when the pass began (those found meanwhile wait for the next pass).
template <class Step> bool StepFrontier(TDalTraceState& trace, TDalContentArray<>& frontier, Step step) {
    bool progress = false;
    const int count = frontier.GetSize();
    for (int i = 0; i < count; ++i) {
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
    trace.visited.insert(label, content);
    trace.result->Add(content);
    return true;
}

bool AddAllIfNew(TDalTraceState& trace, TDalContentArray<>& contents) {
    bool added = false;
    for (TDalContentBase* content : contents) {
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
    AddAllIfNew(trace, trace.instances);
    AddAllIfNew(trace, trace.hierarchical);
    return result.GetSize();
}

bool BuildTraceMenu(QMenu& menu, int mode) {
    if (!menu.isEmpty()) {
        menu.addSeparator();
    }
    if (mode == 1 || mode == 2) {
        AddLevels(menu, QStringLiteral("Trace Forward"), content_menu::kTraceForward1,
                  QStringLiteral("to Outputs"));
    }
    if (mode == 0 || mode == 2) {
        AddLevels(menu, QStringLiteral("Trace Backward"), content_menu::kTraceBackward1,
                  QStringLiteral("to Inputs"));
    }
    return true;
}
