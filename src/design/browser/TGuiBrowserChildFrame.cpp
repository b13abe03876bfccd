/*
 * Builds the inside of a browser window: the tree alone, or the tree beside a schematic pane,
 * depending on a session option. The pane is supplied through a pair of functions shared by all
 * frames, so this code does not depend on the viewer. The same pair later provides the page text
 * for the window title.
 */
#include "design/browser/TGuiBrowserChildFrame.h"

#include "app/docview/TView.h"
#include "app/mainwin/THVRMainWin.h"
#include "design/browser/TGuiBrowserView.h"
#include "options/TOptions.h"
#include "options/TSessionOptions.h"

#include <QLabel>
#include <QSplitter>

namespace {

TGuiBrowserChildFrame::SchematicPane& Pane() {
    // Created on first use, so SetSchematicPane can be called even while other static objects are
    // being set up.
    static TGuiBrowserChildFrame::SchematicPane pane;
    return pane;
}

// The pane when the program has no schematic viewer.
QWidget* EmptySchematicPane(QWidget* parent) {
    auto* pane = new QLabel(QStringLiteral("No schematic viewer"), parent);
    pane->setAlignment(Qt::AlignCenter);
    pane->setEnabled(false);
    pane->setAutoFillBackground(true);
    return pane;
}

} // namespace

void TGuiBrowserChildFrame::SetSchematicPane(SchematicPane pane) {
    Pane() = std::move(pane);
}

bool TGuiBrowserChildFrame::IsLibraryBrowser() {
    // A missing main window or missing options count as not split.
    const THVRMainWin* main = GetMainWin();
    TOptions* options = main != nullptr ? main->GetOptions() : nullptr;
    return options != nullptr && options->GetSessionOptions().m_libraryBrowser.GetBool();
}

bool TGuiBrowserChildFrame::OnCreateClient(const TCreateContext& context) {
    if (!IsLibraryBrowser()) {
        resize(150, 300);
        return TMdiChildFrame::OnCreateClient(context);
    }
    m_splitter = new QSplitter(Qt::Horizontal);
    TView* view = CreateView(context, m_splitter);
    auto* tree = dynamic_cast<TGuiBrowserView*>(view);
    if (tree == nullptr) {
        // Deleting the splitter also deletes its child widgets; the pointer is cleared so that
        // GetSplitter does not return a dead one.
        delete m_splitter;
        m_splitter = nullptr;
        return false;
    }
    m_splitter->addWidget(view->GetWidget());
    if (Pane().create) {
        // Only the copy gets the new maker, so the caller's context still makes the tree view.
        TCreateContext pane = context;
        pane.newView = [this, tree] { return Pane().create(*tree, m_splitter); };
        m_schematic = CreateView(pane, m_splitter);
    }
    // The second half is filled in either case: without a schematic view a label takes its place.
    m_splitter->addWidget(m_schematic != nullptr ? m_schematic->GetWidget() : EmptySchematicPane(m_splitter));
    // The two widths add up to the 750 of the frame below.
    m_splitter->setSizes({150, 600});
    setWidget(m_splitter);
    // The tree is the active view, not the schematic.
    SetActiveView(view, false);
    resize(750, 550);
    return true;
}

void TGuiBrowserChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    TMdiChildFrame::OnUpdateFrameTitle(addToTitle);
    // The base class has already set the title, so leaving here keeps it without a page.
    if (!HasAddToTitle() || !addToTitle || GetActiveDocument() == nullptr || m_schematic == nullptr ||
        !Pane().pageText)
        return;
    const QString page = Pane().pageText(*m_schematic);
    // With the page text "Page 1 of 2", a second window on a document titled top reads "top:2 Page
    // 1 of 2".
    if (!page.isEmpty())
        setWindowTitle(GetTitleWithNumber() + QLatin1Char(' ') + page);
}
