// The instance's pins, pin buses and nets, its trace steps and the
// questions it asks of its defining view.

#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/TDalContentCache.h"
#include "design/content/EngineWalk.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/Trace.h"
#include "engine/api/hier.h"

namespace {

// Ownership passes to KeepContent, so the raw pointer can go into a result array that does not own
// its entries.
TDalContentPinBus* Kept(std::unique_ptr<TDalContentPinBus> bus) {
    return static_cast<TDalContentPinBus*>(KeepContent(std::move(bus)));
}

// 1 for a forward trace, 0 for a backward one; reversed inside an openable instance.
int TraceDirection(int direction, bool reversed) {
    // Any nonzero direction counts as 1, so a direction of 5 gives 1, or 0 when reversed.
    const int forward = direction != 0 ? 1 : 0;
    return reversed ? 1 - forward : forward;
}

// ExpandForTrace leaves such nets out, since following a constant would pull in everything else
// tied to it.
bool DrivenByConstant(const TDalContentNet* net) {
    return net->IsDrivenByFunction0() || net->IsDrivenByFunction1();
}

} // namespace

// Without a defining view the result is kNoFunction. IsGroundSource and IsPowerSource compare it
// with 0 and 1.
int TDalContentInstance::DefiningFunction() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr ? definition->GetFunction() : TDalContentView::kNoFunction;
}

// The answer comes from the defining cell, not the view. The cast yields null for a missing cell
// as well as for content of another type, so both give false.
bool TDalContentInstance::HasImplementationView() const {
    if (IsDesignBusy()) {
        return false;
    }
    const std::unique_ptr<TDalContentBase> cell = NewCellContent();
    const auto* definingCell = dynamic_cast<const TDalContentCell*>(cell.get());
    return definingCell != nullptr && definingCell->IsModule();
}

// An apex lcell counts even when the engine has no sfamily for it, because GetFunctionCover takes
// its equations from the apex calls instead.
bool TDalContentInstance::HasFunctionCover() const {
    if (IsDesignBusy() || GetEngineObject() == nullptr) {
        return false;
    }
    return hier_inst_get_sfamily(GetEngineObject()) != nullptr || IsApexLcell();
}

// Just the low byte of the engine's answer is tested: 0x100 reads as false, 0x101 as true.
bool TDalContentInstance::IsApexLcell() const {
    return !IsDesignBusy() && GetEngineObject() != nullptr && (is_apex_lcell(GetEngineObject()) & 0xFF) != 0;
}

// This test and those below it down to IsLatch are put to the defining view, and answer false when
// there is none.
bool TDalContentInstance::IsTechCell() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsTechCell();
}

bool TDalContentInstance::IsPrimitive() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsPrimitive();
}

bool TDalContentInstance::IsLogicGate() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsLogicGate();
}

bool TDalContentInstance::IsOperator() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsOperator();
}

bool TDalContentInstance::IsIOBuffer(int kind) const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsIoBuffer(kind);
}

bool TDalContentInstance::IsBufferCell(int flag) const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsIoBufferCell(flag);
}

bool TDalContentInstance::HasBdbufGate() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->HasBidirBuffer();
}

bool TDalContentInstance::IsBlackBox() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsBlackBox();
}

// Unlike its neighbours this asks the engine directly about the view's object, and again reads the
// low byte of the result.
bool TDalContentInstance::IsUserView() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && (hier_view_is_user_view(definition->GetEngineObject()) & 0xFF) != 0;
}

bool TDalContentInstance::IsFlipFlop() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsFlipFlop();
}

bool TDalContentInstance::IsLatch() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsLatch();
}

bool TDalContentInstance::IsGroundSource() const {
    return DefiningFunction() == 0;
}

bool TDalContentInstance::IsPowerSource() const {
    return DefiningFunction() == 1;
}

// The UTF-8 bytes are a temporary that lives until the end of the full expression, so the pointer
// must be used within this call and not stored first.
TDalContentPin* TDalContentInstance::FindPin(const QString& name) const {
    if (IsDesignBusy() || GetEngineObject() == nullptr) {
        return nullptr;
    }
    return TDalContentPin::FindOrCreate(
        hier_inst_find_portinst_by_name(GetEngineObject(), name.toUtf8().constData()), this);
}

// Pins and ports are paired by name: port A leads to the pin called A on this instance.
TDalContentPin* TDalContentInstance::FindPinForPort(const TDalContentBase* port) const {
    return port == nullptr || IsDesignBusy() ? nullptr : FindPin(port->GetName());
}

// The caller owns the result. The bus is built first and then asked for its member pins; one
// without members is dropped and null returned, so a bus received from here has at least one pin.
std::unique_ptr<TDalContentPinBus> TDalContentInstance::GetPinBus(const TDalContentPortBus* portBus) const {
    if (IsDesignBusy() || portBus == nullptr) {
        return nullptr;
    }
    auto bus = std::make_unique<TDalContentPinBus>(*portBus, this);
    TDalContentArray<TDalContentPin> members;
    return bus->GetMemberPins(members) && !members.IsEmpty() ? std::move(bus) : nullptr;
}

// Shared walk behind the pin queries. While the design is busy it returns false before touching
// the array, so the caller's old entries stay; otherwise the array is emptied first. Without the
// all flag, pins that belong to a bus are skipped.
template <class Test>
bool TDalContentInstance::CollectPins(TDalContentArray<TDalContentPin>& pins, bool all, Test test) const {
    if (IsDesignBusy()) {
        return false;
    }
    pins.RemoveAll();
    const int count = hier_inst_num_of_portinsts(GetEngineObject());
    if (count == 0) {
        return true;
    }
    pins.Reserve(count);
    // The owner is looked up once ahead of the walk and shared by the pins, which saves a cache
    // lookup per pin.
    TDalContentInstance* owner = CachedCopyOf(this);
    ForEachChild(GetEngineObject(), HIER_INSTANCE, HIER_PORTINST, [&](void* object) {
        TDalContentPin* pin = TDalContentPin::FindOrCreateOfCachedOwner(object, owner);
        if (pin != nullptr && (all || !pin->IsInBus()) && test(*pin)) {
            pins.Add(pin);
        }
    });
    return true;
}

bool TDalContentInstance::GetPins(TDalContentArray<TDalContentPin>& pins, bool all) const {
    return CollectPins(pins, all, [](const TDalContentPin&) { return true; });
}

// This uses HasDirection, whose strictness the caller sets, whereas GetPinsByDirection uses
// MatchesDirection with a fixed false. TraceStep relies on the first and ExpandForTrace on the
// second, so the two are not interchangeable.
bool TDalContentInstance::GetPinsMatching(TDalContentArray<TDalContentPin>& pins, int direction, bool loose,
                                          bool all) const {
    return CollectPins(pins, all,
                       [&](const TDalContentPin& pin) { return pin.HasDirection(direction, loose); });
}

bool TDalContentInstance::GetPinsByDirection(TDalContentArray<TDalContentPin>& pins, int direction,
                                             bool all) const {
    return CollectPins(
        pins, all, [direction](const TDalContentPin& pin) { return pin.MatchesDirection(direction, false); });
}

// Turns the port buses of the defining view into pin buses of this instance. The array is emptied
// before anything can fail, so a false result leaves it empty, unlike CollectPins.
template <class Test>
bool TDalContentInstance::CollectPinBuses(TDalContentArray<TDalContentPinBus>& buses, Test test) const {
    buses.RemoveAll();
    const TDalContentView* definition = GetDefiningView();
    TDalContentArray<TDalContentPortBus> portBuses;
    if (definition == nullptr || !definition->GetPortBuses(portBuses)) {
        return false;
    }
    for (const TDalContentPortBus* portBus : portBuses) {
        std::unique_ptr<TDalContentPinBus> bus = GetPinBus(portBus);
        // The test runs before the bus is handed over, so a rejected bus is freed here and does
        // not go to KeepContent.
        if (bus != nullptr && test(*bus)) {
            buses.Add(Kept(std::move(bus)));
        }
    }
    return true;
}

bool TDalContentInstance::GetPinBuses(TDalContentArray<TDalContentPinBus>& buses) const {
    return CollectPinBuses(buses, [](const TDalContentPinBus&) { return true; });
}

bool TDalContentInstance::GetPinBusesMatching(TDalContentArray<TDalContentPinBus>& buses, int direction,
                                              bool loose) const {
    return CollectPinBuses(buses,
                           [&](const TDalContentPinBus& bus) { return bus.HasDirection(direction, loose); });
}

bool TDalContentInstance::GetPinBusesByDirection(TDalContentArray<TDalContentPinBus>& buses,
                                                 int direction) const {
    return CollectPinBuses(
        buses, [direction](const TDalContentPinBus& bus) { return bus.MatchesDirection(direction, false); });
}

// Unconnected pins are passed over. No duplicate test is made here, so a caller should not assume
// that a net reached through two pins is listed once.
bool TDalContentInstance::GetNets(TDalContentArray<TDalContentNet>& nets, bool all) const {
    TDalContentArray<TDalContentPin> pins;
    if (!GetPins(pins, all)) {
        return false;
    }
    nets.RemoveAll();
    for (const TDalContentPin* pin : pins) {
        if (TDalContentNet* net = pin->GetNet()) {
            nets.Add(net);
        }
    }
    return true;
}

// The name set is both read and extended, and is not cleared here. Sharing one set across several
// instances therefore reports a bus name once: if two pins carry bits of base D, the first adds
// the bus and the second is skipped.
bool TDalContentInstance::GetNetBuses(TDalContentArray<TDalContentNetBus>& buses, QSet<QString>& seenNames,
                                      BitNetIndex* bits) const {
    TDalContentArray<TDalContentPin> pins;
    if (!GetPins(pins, true)) {
        return false;
    }
    buses.RemoveAll();
    for (const TDalContentPin* pin : pins) {
        const TDalContentNet* net = pin->GetNet();
        QString base;
        if (net == nullptr || !net->GetBusBitBase(base) || seenNames.contains(base)) {
            continue;
        }
        std::unique_ptr<TDalContentNetBus> bus;
        // A pin that is part of a bus finds the net bus through its pin bus, with no fallback to
        // the net if that yields nothing. A single pin starts from the bit name of its net.
        if (pin->IsInBus()) {
            if (const std::unique_ptr<TDalContentPinBus> pinBus = pin->GetPinBus()) {
                bus = pinBus->GetConnectedBus();
            }
        } else {
            bus = net->FindNetBus(bits);
        }
        // The name is recorded when a bus is really added, so a base whose lookup failed is tried
        // again at the next pin.
        if (bus != nullptr && buses.Find(bus.get()) < 0) {
            buses.Add(static_cast<TDalContentNetBus*>(KeepContent(std::move(bus))));
            seenNames.insert(base);
        }
    }
    return true;
}

// The labels are joined in pin order without a separator, so the same connections in another order
// give another text. An empty result can mean a busy design as well as an instance without pins.
QString TDalContentInstance::GetConnectionSignature() const {
    TDalContentArray<TDalContentPin> pins;
    if (!GetPins(pins, true)) {
        return QString();
    }
    QString signature;
    for (const TDalContentPin* pin : pins) {
        signature += pin != nullptr ? pin->GetTraceLabel() : QStringLiteral("_NoPin_NoNet");
    }
    return signature;
}

// An openable instance records itself and its scopes, then passes the step on to its pins. Any
// other instance is an end point: it goes into the instances, its scopes into the hierarchical
// list, and the step is counted.
bool TDalContentInstance::TraceStep(TDalTraceState& trace) const {
    if (IsDesignBusy()) {
        return false;
    }
    auto* self = const_cast<TDalContentInstance*>(this);
    if (IsOpenable()) {
        AddIfNew(trace, self);
        for (TDalContentInstance* parent = m_scope; parent != nullptr; parent = parent->m_scope) {
            AddIfNew(trace, parent);
        }
        TDalContentArray<TDalContentPin> pins;
        // The direction is not reversed here, because the pins are followed as seen from outside
        // the instance. Bus members are included.
        GetPinsMatching(pins, TraceDirection(trace.direction, false), true, true);
        for (const TDalContentPin* pin : pins) {
            pin->TraceStep(trace);
        }
        return true;
    }
    trace.instances.AddUnique(self);
    for (TDalContentInstance* parent = m_scope; parent != nullptr; parent = parent->m_scope) {
        trace.hierarchical.AddUnique(parent);
    }
    // A count of -1 switches counting off and must stay as it is; otherwise 4 becomes 5.
    if (trace.steps != -1) {
        ++trace.steps;
    }
    return true;
}

// Adds the nets by which the trace goes on. An openable instance is entered, so the opposite pins
// and their inner nets are taken: with trace direction 1 that means pins of direction 0. For
// another instance it is pins of direction 1 and their outer nets.
bool TDalContentInstance::ExpandForTrace(TDalTraceState& trace) const {
    const bool openable = IsOpenable();
    TDalContentArray<TDalContentPin> pins;
    if (!GetPinsByDirection(pins, TraceDirection(trace.direction, openable), true)) {
        return false;
    }
    for (const TDalContentPin* pin : pins) {
        TDalContentNet* net = openable ? pin->GetInnerNet() : pin->GetNet();
        if (net != nullptr && !DrivenByConstant(net)) {
            trace.nets.AddUnique(net);
        }
    }
    return true;
}
