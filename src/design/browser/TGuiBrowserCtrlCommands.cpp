// The design commands of the tree's context menus: cross-probing to other
// tools and the design edits through "API Database". Every failure is the
// error beep; the command-done hook hears whether the structure may have
// changed.

#include "app/gui_util/Beep.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/browser/BrowserCommandIds.h"
#include "design/browser/TDBApi.h"
#include "design/browser/TDBCtrlTool.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"

namespace {

using Collect = int (TGuiBrowserCtrl::*)(TDalContentArray<>&) const;
using Edit = bool (TDBApi::*)(const TDalContentArray<>&);

// One edit as table data: collect is the selection query that gathers the contents, edit the
// TDBApi member they are passed to, and structureChanged goes on as it is to the command-done
// hook.
struct EditCommand {
    int id;
    Collect collect;
    Edit edit;
    bool structureChanged;
};

// The factory member is the name the manager looks up, and kind the message kind under which the
// selected contents are sent.
struct ProbeCommand {
    int id;
    const char* factory;
    int kind;
};

// Null gives false, so the toggle updates below can pass the current content without testing it
// first.
bool IsViewOrInstance(const TDalContentBase* content) {
    return content != nullptr && (content->IsView() || content->IsInstance());
}

} // namespace

// Fills this control's command map from tables and lambdas: a handler for each action and, for the
// design edits, an update handler that decides whether the menu entry is enabled. The probes get
// no update handler here.
void TGuiBrowserCtrl::AddDesignCommands() {
    using namespace browser_cmd;
    static const ProbeCommand probes[] = {
        {kTraceToHdl, "HDL Text", DalMsgShowHdlSource},
        {kTraceToCorbel, "Corbel Interface", DalMsgCrossProbeCorbel},
        {kTraceToExternal, "CrossProbe Interface", DalMsgCrossProbeObjectsQuillet},
    };
    for (const ProbeCommand& probe : probes) {
        OnCommandId(probe.id, [this, probe] {
            TDalContentArray<> contents;
            TDalManager* manager = GetDalManager();
            // An empty selection or a null manager ends the command quietly, without the
            // command-done notice; the same holds below for a null factory or root.
            if (GetSelectedContents(contents) == 0 || manager == nullptr)
                return;
            TDalFactory* factory = manager->FindFactory(QString::fromLatin1(probe.factory));
            TDalContentBase* root = GetRootContent();
            if (factory == nullptr || root == nullptr)
                return;
            TDalMessage message(root->GetPath(false), probe.kind);
            message.SetObjects(contents);
            message.SetToFactories(true);
            // A nonzero answer only beeps: the message still goes to the control tool and the hook
            // still hears of the command, with false because a probe edits nothing.
            if (factory->ReceiveMessage(message) != 0)
                Beep(kErrorBeep);
            message.SendTo(root->GetToolPath(TDBCtrlTool::kName));
            NotifyCommandDone(false);
        });
    }
    static const EditCommand edits[] = {
        {kConnectToPort, &TGuiBrowserCtrl::GetSelectedNets, &TDBApi::ConnectToPort, true},
        {kGroup, &TGuiBrowserCtrl::GetSelectedInstances, &TDBApi::Group, true},
        {kUngroup, &TGuiBrowserCtrl::GetSelectedInstances, &TDBApi::Ungroup, true},
        {kUngroupHier, &TGuiBrowserCtrl::GetSelectedInstances, &TDBApi::UngroupHier, true},
        {kUnmap, &TGuiBrowserCtrl::GetSelectedContents, &TDBApi::Unmap, true},
        {kUnfold, &TGuiBrowserCtrl::GetSelectedContents, &TDBApi::Unfold, true},
    };
    // Shared frame of the edits. The handlers keep a copy of it, since this local is gone by the
    // time a command runs. Empty contents end it without a beep or a notice.
    const auto run = [this](const TDalContentArray<>& contents, const std::function<bool(TDBApi&)>& edit,
                            bool structureChanged) {
        if (contents.IsEmpty())
            return;
        {
            // The inner block ends the API reference before the hook is called. A reference that
            // yields no TDBApi and an edit that returns false both beep, and the hook is called
            // either way, so a true structureChanged says only that the structure may differ.
            const TDalApiRef api(TDBApi::kName);
            auto* database = dynamic_cast<TDBApi*>(api.Get());
            if (database == nullptr || !edit(*database))
                Beep(kErrorBeep);
        }
        NotifyCommandDone(structureChanged);
    };
    for (const EditCommand& command : edits) {
        OnCommandId(command.id, [this, command, run] {
            TDalContentArray<> contents;
            (this->*command.collect)(contents);
            // Capturing contents by reference holds because run calls the edit before it returns.
            run(
                contents, [&](TDBApi& api) { return (api.*command.edit)(contents); },
                command.structureChanged);
        });
    }
    OnCommandId(kNoopt, [this, run] {
        TDalContentArray<> contents;
        GetSelectedContents(contents);
        // The mark is read before the edit and picks one direction for the whole selection: clear
        // if marked, otherwise set. For an empty selection the value goes unused, as run returns
        // first.
        const bool marked = TDBApi::IsNoopt(contents);
        run(
            contents, [&](TDBApi& api) { return marked ? api.ClearNoopt(contents) : api.SetNoopt(contents); },
            false);
    });
    OnCommandId(kDontTouch, [this, run] {
        TDalContentArray<> contents;
        GetSelectedContents(contents);
        const bool marked = TDBApi::IsDontTouch(contents);
        run(
            contents,
            [&](TDBApi& api) { return marked ? api.ClearDontTouch(contents) : api.SetDontTouch(contents); },
            false);
    });
    OnCommandId(kSetPresentDesign, [this, run] {
        // Acts on the current content rather than the selection, and unlike the edits above it
        // beeps when there is none.
        TDalContentBase* current = GetCurrentContent();
        if (current == nullptr) {
            Beep(kErrorBeep);
            return;
        }
        // The one-element array only gets past the empty test in run; the edit itself takes
        // current.
        TDalContentArray<> contents;
        contents.Add(current);
        run(
            contents, [&](TDBApi& api) { return api.SetPresentDesign(current); }, false);
    });

    // The test sees the current content alone, while a command such as kUnmap acts on the whole
    // selection, so an enabled entry does not promise that each selected content passes. A null
    // current disables the entry before test is called, which lets the lambdas dereference their
    // argument.
    const auto enableWhen = [this](int id, std::function<bool(const TDalContentBase*)> test) {
        OnUpdateCommandId(id, [this, test](TCmdUI& ui) {
            const TDalContentBase* current = GetCurrentContent();
            ui.Enable(current != nullptr && test(current));
        });
    };
    enableWhen(kConnectToPort, [](const TDalContentBase* c) { return c->IsNet(); });
    for (int id : {kGroup, kUngroup, kUngroupHier})
        enableWhen(id, [](const TDalContentBase* c) { return c->IsInstance(); });
    enableWhen(kUnfold, [](const TDalContentBase* c) { return c->IsView(); });
    enableWhen(kUnmap, IsViewOrInstance);
    enableWhen(kSetPresentDesign, [](const TDalContentBase* c) {
        return c->IsView() || c->IsInstance() || c->IsLibrary() || c->IsCell();
    });
    for (const auto& [id, marked] :
         {std::pair{kNoopt, &TDBApi::IsNoopt}, std::pair{kDontTouch, &TDBApi::IsDontTouch}}) {
        OnUpdateCommandId(id, [this, marked = marked](TCmdUI& ui) {
            TDalContentArray<> contents;
            // With nothing selected the item keeps its state.
            if (GetSelectedContents(contents) == 0)
                return;
            const TDalApiRef api(TDBApi::kName);
            // Needs both the API and a current view or instance. If either is missing, the entry
            // is disabled and unchecked without asking for the mark.
            const bool usable = api && IsViewOrInstance(GetCurrentContent());
            ui.Enable(usable);
            ui.SetCheck(usable && marked(contents) ? 1 : 0);
        });
    }
}
