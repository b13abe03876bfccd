/*
 * Turns design messages into two steps: first the constraint tables are rebuilt or reset, then the
 * attached pages are told. The order matters because pages such as the tree pages look at the
 * state of the tables when they refresh. Pages join and leave by attach and detach messages, and
 * the tool holds them by QPointer without owning them.
 */
#include "constraints/tool/TCnsTool.h"

#include "app/gui_util/TWaitCursor.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "constraints/api/TConsApi.h"
#include "constraints/pages/TCnsPageBase.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentView.h"

#include <utility>

TCnsTool::TCnsTool(TDalContentBase* content) : TDalGuiTool(content, kName) {}

// The pages belong to their flow bar or wizard.
TCnsTool::~TCnsTool() {
    m_pages.clear();
}

int TCnsTool::OnRegister() {
    // Pages made before the tool existed had no tool to attach to, so they are collected from the
    // live list.
    for (TCnsPageBase* page : TCnsPageBase::GetLivePages())
        Attach(page);
    if (TConsApi* api = TConsApi::Find())
        api->BindPresentDesign();
    return TDalGuiTool::OnRegister();
}

bool TCnsTool::Show(bool, int, int) {
    return true;
}

int TCnsTool::HandleMessage(TDalMessage& message) {
    // Handling a message can lead to another one arriving inside it. The outer message is kept
    // here and put back at the end, so a return from within the switch would leave the pointer
    // stale.
    TDalMessage* const outer = std::exchange(m_pCurrentMessage, &message);
    // Payload word 0 is used as a page only by the attach and detach cases; for other kinds the
    // pointer must not be followed.
    auto* page = reinterpret_cast<TCnsPageBase*>(message.GetPayload(0));
    TConsApi* api = TConsApi::Find();
    int result = 0;
    switch (message.GetKind()) {
    case DalMsgDesignChanged:
    case DalMsgPresentDesignChanged:
    case DalMsgGrouped:
    case DalMsgUngrouped:
    case DalMsgStructureEdited:
    case DalMsgMarksChanged:
    case DalMsgRenamed:
        OnDesignChanged(api);
        break;
    case DalMsgDesignChanging:
        result = OnObjectChanging(api, message);
        break;
    case DalMsgConstraintAttributesChanged:
        result = OnChangeDone(api);
        break;
    case DalMsgAttachWindow:
        result = Attach(page);
        break;
    case DalMsgDetachWindow:
        result = Detach(page);
        break;
    case DalMsgConstraintEvent:
        break;
    case DalMsgObjectChanged:
        OnObjectChanged(api);
        break;
    case DalMsgConstraintsApplied:
        NotifyPages(DalMsgConstraintsApplied);
        break;
    default:
        result = TDalGuiTool::HandleMessage(message);
        break;
    }
    m_pCurrentMessage = outer;
    return result;
}

int TCnsTool::Attach(TCnsPageBase* page) {
    if (page == nullptr)
        return 1;
    // Attaching twice keeps one entry, so a page found by OnRegister that also sends its own
    // message is told once.
    if (!m_pages.contains(page))
        m_pages.append(page);
    return 0;
}

int TCnsTool::Detach(TCnsPageBase* page) {
    if (page == nullptr)
        return 1;
    m_pages.removeAll(page);
    return 0;
}

void TCnsTool::NotifyPages(int kind, int) {
    // A page may go while it is told: walk a copy.
    const QList<QPointer<TCnsPageBase>> pages = m_pages;
    // The QPointer turns null when its page is deleted, so a page destroyed by an earlier one's
    // reaction is skipped.
    for (const QPointer<TCnsPageBase>& page : pages)
        if (page)
            page->OnToolNotify(kind);
}

// The tables and the pages are made again while the user waits.
void TCnsTool::OnDesignChanged(TConsApi* api) {
    const TWaitCursor wait;
    TDalContentView* present = GetPresentDesignContent();
    if (api != nullptr) {
        if (present != nullptr) {
            api->RebuildTables(present);
        } else {
            // With no present design the API falls back to the root content, and its tables stay
            // reset.
            api->SetDesign(GetRootContent());
            api->ResetTables();
        }
    }
    NotifyPages(DalMsgDesignChanged);
}

int TCnsTool::OnObjectChanging(TConsApi* api, const TDalMessage& message) {
    if (message.GetObjects().IsEmpty())
        return 2;
    // The tables are dropped before the change takes place, so that they do not describe objects
    // about to be altered.
    if (api != nullptr)
        api->ResetTables();
    NotifyPages(DalMsgDesignChanging);
    return 0;
}

int TCnsTool::OnChangeDone(TConsApi* api) {
    // The API's own commands change attributes too; answering 1 here avoids a rebuild in the
    // middle of its run.
    if (api != nullptr && api->IsRunning())
        return 1;
    OnDesignChanged(api);
    return 0;
}

void TCnsTool::OnObjectChanged(TConsApi* api) {
    TDalContentView* present = GetPresentDesignContent();
    if (present != nullptr && api != nullptr) {
        api->RebuildTables(present);
    } else if (api != nullptr) {
        api->SetDesign(present);
        api->ResetTables();
    }
    NotifyPages(DalMsgDesignChanged);
}
