/*
 * Translates design messages into calls on the browser document, which owns the tree.
 * HandleMessage takes the message's first object, finds the document by a cast and runs the
 * operation for the kind. It answers 0 when the message was taken, 2 when a needed object or
 * document is missing and 1 for a rename without an object; other kinds go to the base class.
 * PostToAll is the opposite path, from this tool out to the tools.
 */
#include "design/browser/TGuiBrowserTool.h"

#include "app/gui_util/TWaitCursor.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentView.h"

#include <optional>

const QString TGuiBrowserTool::kName = QStringLiteral("Browser");

namespace {

// Whether the content's engine object is still there (the present-design
// notice carries a live view; a removal, an object that is gone).
bool IsGone(TDalContentBase* content) {
    // A content that has no engine object at all does not count as gone; it takes a pointer that
    // Resolve no longer finds.
    return content->GetEngineObject() != nullptr && content->Resolve() == nullptr;
}

// Whether the message has the browser make part of its tree again.
bool RebuildsTree(int kind) {
    switch (kind) {
    case DalMsgDesignChanged:
    case DalMsgGrouped:
    case DalMsgUngrouped:
    case DalMsgLibrariesChanged:
    case DalMsgMarksChanged:
    case DalMsgPresentDesignChanged:
    case DalMsgStructureEdited:
    case DalMsgRenamed:
        return true;
    default:
        return false;
    }
}

} // namespace

TGuiBrowserTool::TGuiBrowserTool(TDalContentBase* content) : TDalGuiTool(content, kName) {}

// Null both without a document and with one of another type, so callers test the result.
TGuiBrowserDoc* TGuiBrowserTool::BrowserDocument() const {
    return dynamic_cast<TGuiBrowserDoc*>(GetDocument());
}

int TGuiBrowserTool::HandleMessage(TDalMessage& message) {
    TDalContentBase* object = message.GetObjects().IsEmpty() ? nullptr : message.GetObjects().GetAt(0);
    TGuiBrowserDoc* document = BrowserDocument();
    // The tree is made again while the user waits.
    std::optional<TWaitCursor> wait;
    // The cursor is made for these kinds alone and lasts until the function returns, whichever
    // case returns.
    if (RebuildsTree(message.GetKind()))
        wait.emplace();
    switch (message.GetKind()) {
    case DalMsgDesignChanged:
    case DalMsgGrouped:
    case DalMsgUngrouped:
        // The object is tested first: without one the answer is 2, while a missing document still
        // gives 0.
        if (object == nullptr)
            return 2;
        if (document != nullptr)
            document->OnContentChanged(object);
        return 0;
    case DalMsgDesignChanging:
        if (document != nullptr)
            document->RefreshNodes(object);
        return 0;
    case DalMsgLibrariesChanged:
    case DalMsgMarksChanged:
        if (object == nullptr || document == nullptr)
            return 2;
        document->AddNodes(object);
        return 0;
    case DalMsgPresentDesignChanged:
        if (object == nullptr || document == nullptr)
            return 2;
        // A live object here is the new present design.
        if (IsGone(object))
            document->RemoveNodes(object);
        else if (GetPresentDesignContent() != nullptr && object->IsView())
            document->MakeCurrentDesign(object);
        return 0;
    case DalMsgObjectChanged:
        if (object == nullptr || document == nullptr)
            return 2;
        document->RefreshNodes(object);
        document->MakeCurrentDesign(object);
        return 0;
    case DalMsgStructureEdited:
        // The root content is passed here, not the message's object, so the change is taken from
        // the top.
        if (document != nullptr)
            document->OnContentChanged(GetRootContent());
        return 0;
    case DalMsgRenamed:
        if (object == nullptr)
            return 1;
        if (document != nullptr)
            document->Rename(object, message.GetText());
        return 0;
    case DalMsgBrowserDisplayChanged:
        if (document != nullptr)
            document->UpdateAllViews(nullptr, kHintApplyFilters);
        return 0;
    default:
        return TDalGuiTool::HandleMessage(message);
    }
}

void TGuiBrowserTool::PostToAll(int kind) {
    // The message carries no objects, so it suits kinds that need none, such as
    // DalMsgBrowserDisplayChanged.
    TDalMessage message(GetName(), kind);
    message.PostTo(QStringLiteral("*"));
}
