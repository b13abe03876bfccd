/*
 * Ties a document to its tool and supplies the defaults that concrete tool documents override. The
 * typed selection getters all go through AppendSelected, which asks the virtual GetSelection and
 * filters the answer, so a derived document need only override that one method to make them work.
 * Opening and naming go on to TDocument, and closing first breaks the link to the tool in both
 * directions.
 */
#include "app/toolframe/TGuiDocument.h"

#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"

namespace {
// Set until the first tool document of the process is named.
bool g_firstPathFree = true;
} // namespace

TGuiDocument::TGuiDocument() = default;

void TGuiDocument::ResetFirstPath() {
    g_firstPathFree = true;
}

// The base class stores the path first, so GetPathName answers the new one. Only the document that
// finds the flag set keeps a first path, and naming it again later does not alter that.
void TGuiDocument::SetPathName(const QString& path, bool addToRecentList) {
    TDocument::SetPathName(path, addToRecentList);
    if (g_firstPathFree) {
        m_firstPath = GetPathName();
        g_firstPathFree = false;
    }
}

bool TGuiDocument::OnOpenDocument(const QString& path) {
    TDocument::OnOpenDocument(path);
    return true;
}

void TGuiDocument::OnCloseDocument() {
    // Closing is already under way, so a nested call must not release the tool or close a second
    // time.
    if (IsClosing()) {
        return;
    }
    if (TDalGuiTool* tool = m_tool) {
        // Both links are cut before the tool is unregistered, because that deletes it: neither the
        // document nor the tool can then reach the other during the teardown.
        m_tool = nullptr;
        tool->SetDocument(nullptr);
        if (TDalManager* manager = GetDalManager()) {
            manager->UnregisterTool(tool);
        }
    }
    TDocument::OnCloseDocument();
}

int TGuiDocument::SelectObject(TDalContentBase* content, bool add, int flag) {
    (void)content;
    (void)add;
    (void)flag;
    return 0;
}

// Each element is passed on with add as false; the payload goes no further.
int TGuiDocument::SelectObjects(const TDalContentArray<>& objects, int payload, int flag) {
    (void)payload;
    for (TDalContentBase* content : objects) {
        SelectObject(content, false, flag);
    }
    return 0;
}

// Matches are appended in selection order and out is not emptied first, so a caller can gather
// several kinds into one array. Null entries are skipped before the test dereferences them.
template <class Test> void TGuiDocument::AppendSelected(TDalContentArray<>& out, Test test) const {
    TDalContentArray<> selection;
    GetSelection(selection);
    for (TDalContentBase* content : selection) {
        if (content != nullptr && test(*content)) {
            out.Add(content);
        }
    }
}

void TGuiDocument::GetSelectedLibraries(TDalContentArray<>& out) {
    AppendSelected(out, [](const TDalContentBase& c) { return c.IsLibrary(); });
}

void TGuiDocument::GetSelectedCells(TDalContentArray<>& out) {
    AppendSelected(out, [](const TDalContentBase& c) { return c.IsCell(); });
}

void TGuiDocument::GetSelectedViews(TDalContentArray<>& out) {
    AppendSelected(out, [](const TDalContentBase& c) { return c.IsView(); });
}

void TGuiDocument::GetSelectedInstances(TDalContentArray<>& out) {
    AppendSelected(out, [](const TDalContentBase& c) { return c.IsInstance(); });
}

void TGuiDocument::GetSelectedInstancesAndViews(TDalContentArray<>& out) {
    AppendSelected(out, [](const TDalContentBase& c) { return c.IsInstance() || c.IsView(); });
}

void TGuiDocument::GetSelectedPorts(TDalContentArray<>& out) {
    AppendSelected(out, [](const TDalContentBase& c) { return c.IsPort(); });
}

void TGuiDocument::GetSelectedPins(TDalContentArray<>& out) {
    AppendSelected(out, [](const TDalContentBase& c) { return c.IsPin(); });
}

void TGuiDocument::GetSelectedNets(TDalContentArray<>& out) {
    AppendSelected(out, [](const TDalContentBase& c) { return c.IsNet(); });
}

bool TGuiDocument::SetObjects(const TDalContentArray<>& objects, bool notifyTool) {
    (void)objects;
    (void)notifyTool;
    return true;
}

bool TGuiDocument::SetObject(TDalContentBase* content, bool notifyTool) {
    (void)content;
    (void)notifyTool;
    return true;
}

bool TGuiDocument::OnContentChanged(TDalContentBase* content) {
    (void)content;
    return true;
}

// Passing null only clears this side; the former tool's link to the document is left as it is,
// which is why closing resets it separately.
void TGuiDocument::SetTool(TDalGuiTool* tool) {
    m_tool = tool;
    if (tool != nullptr) {
        tool->SetDocument(this);
    }
}

// With no selection of its own the base adds nothing, so the typed getters leave their arrays
// unchanged.
void TGuiDocument::GetSelection(TDalContentArray<>& out) const {
    (void)out;
}
