/*
 * Carries out the design edits and cross-probe requests that start from the widget's selection. A
 * command reads the selection through GetSelectedObjects or GetSelectedObject, narrows it to nets
 * or instances where the edit needs that, and passes it to the database API or, for a cross-probe,
 * wraps it in a message for a named factory. With nothing suitable selected a command ends
 * silently; the beep is kept for a request that was refused. No state is held here between
 * commands.
 */
#include "app/gui_util/Beep.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/browser/TDBApi.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewCtrlModule.h"
#include "schematic/TNLViewCtrlOwner.h"

namespace {

// Runs the edit through "API Database"; a missing API or a refusal beeps.
template <class Edit> void RunDatabaseEdit(Edit edit) {
    TDalApiRef api(TDBApi::kName);
    // The cast gives null both for a missing API and for one of another type, and the short
    // circuit then keeps the edit from being called.
    auto* database = dynamic_cast<TDBApi*>(api.Get());
    if (database == nullptr || !edit(*database))
        Beep(kErrorBeep);
}

// The empty check comes before the API lookup, so an empty selection neither beeps nor reaches the
// database.
void EditUnlessEmpty(const TDalContentArray<>& objects, bool (TDBApi::*edit)(const TDalContentArray<>&)) {
    if (!objects.IsEmpty())
        RunDatabaseEdit([&objects, edit](TDBApi& database) { return (database.*edit)(objects); });
}

// The mark is cleared when the first object carries it, else set.
void ToggleMark(const TDalContentArray<>& objects, bool (*isMarked)(const TDalContentArray<>&),
                bool (TDBApi::*clear)(const TDalContentArray<>&),
                bool (TDBApi::*set)(const TDalContentArray<>&)) {
    // isMarked judges by the first object, so it needs a non-empty array.
    if (objects.IsEmpty())
        return;
    // One answer decides for the whole array, which makes the selection uniform: with A marked and
    // B not, both go to clear; with B first, both go to set.
    RunDatabaseEdit([&](TDBApi& database) {
        return isMarked(objects) ? (database.*clear)(objects) : (database.*set)(objects);
    });
}

} // namespace

// Appends to out without clearing it, and keeps the order of the selection.
void TNLViewCtrlModule::SelectedWhere(TDalContentArray<>& out, bool (TDalContentBase::*test)() const) {
    TDalContentArray<> selected;
    GetSelectedObjects(selected);
    for (TDalContentBase* object : selected)
        if ((object->*test)())
            out.Add(object);
}

void TNLViewCtrlModule::SetAsPresentDesign() {
    const TDalContentBase* object = GetSelectedObject();
    if (object)
        RunDatabaseEdit([object](TDBApi& database) { return database.SetPresentDesign(object); });
}

void TNLViewCtrlModule::ConnectToPort() {
    TDalContentArray<> nets;
    SelectedWhere(nets, &TDalContentBase::IsNet);
    EditUnlessEmpty(nets, &TDBApi::ConnectToPort);
}

// Other objects in a mixed selection are dropped: two instances and a net send just the two
// instances.
void TNLViewCtrlModule::Group() {
    TDalContentArray<> instances;
    SelectedWhere(instances, &TDalContentBase::IsInstance);
    EditUnlessEmpty(instances, &TDBApi::Group);
}

void TNLViewCtrlModule::Ungroup() {
    TDalContentArray<> instances;
    SelectedWhere(instances, &TDalContentBase::IsInstance);
    EditUnlessEmpty(instances, &TDBApi::Ungroup);
}

void TNLViewCtrlModule::UngroupAll() {
    TDalContentArray<> instances;
    SelectedWhere(instances, &TDalContentBase::IsInstance);
    EditUnlessEmpty(instances, &TDBApi::UngroupHier);
}

// The selection goes unfiltered, so the database sees objects of whatever kind is selected.
void TNLViewCtrlModule::Unmap() {
    TDalContentArray<> selected;
    GetSelectedObjects(selected);
    EditUnlessEmpty(selected, &TDBApi::Unmap);
}

void TNLViewCtrlModule::ToggleDontTouch() {
    TDalContentArray<> selected;
    GetSelectedObjects(selected);
    ToggleMark(selected, &TDBApi::IsDontTouch, &TDBApi::ClearDontTouch, &TDBApi::SetDontTouch);
}

void TNLViewCtrlModule::ToggleNoopt() {
    TDalContentArray<> selected;
    GetSelectedObjects(selected);
    ToggleMark(selected, &TDBApi::IsNoopt, &TDBApi::ClearNoopt, &TDBApi::SetNoopt);
}

// A missing registry, factory, owner or tool ends the request without a beep; only a factory that
// got the message and answered other than 0 counts as a refusal.
void TNLViewCtrlModule::CrossProbe(const QString& factoryName, int kind) {
    TDalContentArray<> selected;
    GetSelectedObjects(selected);
    if (selected.IsEmpty())
        return;
    TDalManager* registry = GetDalManager();
    TDalFactory* factory = registry ? registry->FindFactory(factoryName) : nullptr;
    const TNLViewCtrlOwner* owner = GetControl()->GetOwner();
    TDalGuiTool* tool = owner ? owner->GetTool() : nullptr;
    if (!factory || !tool)
        return;
    TDalMessage message(tool->GetName(), kind);
    message.SetObjects(selected);
    message.SetToFactories(true);
    if (factory->ReceiveMessage(message) != 0)
        Beep(kErrorBeep);
}

void TNLViewCtrlModule::CrossProbeCorbel() {
    CrossProbe(QStringLiteral("Corbel Interface"), DalMsgCrossProbeCorbel);
}

// The factory is looked up by this exact text, so it has to match the registered name, which
// differs from the method's name.
void TNLViewCtrlModule::CrossProbeQuillet() {
    CrossProbe(QStringLiteral("CrossProbe Interface"), DalMsgCrossProbeObjectsQuillet);
}

void TNLViewCtrlModule::TraceToHdlSource() {
    CrossProbe(QStringLiteral("HDL Text"), DalMsgShowHdlSource);
}
