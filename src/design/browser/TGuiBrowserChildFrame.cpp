#include "design/browser/TGuiBrowserChildFrame.h"

#include "app/docview/TView.h"
#include "app/mainwin/THVRMainWin.h"
#include "options/TOptions.h"
#include "options/TSessionOptions.h"

#include <QLabel>
#include <QSplitter>

namespace {

TGuiBrowserChildFrame::SchematicPaneFactory& PaneFactory() {
    static TGuiBrowserChildFrame::SchematicPaneFactory factory;
    return factory;
}

// The pane until a schematic viewer fills it.
QWidget* EmptySchematicPane(QWidget* parent) {
    auto* pane = new QLabel(QStringLiteral("No schematic viewer"), parent);
    pane->setAlignment(Qt::AlignCenter);
    pane->setEnabled(false);
    pane->setAutoFillBackground(true);
    return pane;
}

} // namespace

void TGuiBrowserChildFrame::SetSchematicPaneFactory(SchematicPaneFactory factory) {
    PaneFactory() = std::move(factory);
}

bool TGuiBrowserChildFrame::IsLibraryBrowser() {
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
    if (view == nullptr) {
        delete m_splitter;
        m_splitter = nullptr;
        return false;
    }
    m_splitter->addWidget(view->GetWidget());
    m_splitter->addWidget(PaneFactory() ? PaneFactory()(context.document, m_splitter)
                                        : EmptySchematicPane(m_splitter));
    m_splitter->setSizes({150, 600});
    setWidget(m_splitter);
    SetActiveView(view, false);
    resize(750, 550);
    return true;
}
