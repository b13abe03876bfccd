/*
 * Supplies the design browser with two functions, one that makes a schematic pane and one that
 * reads its page text. The browser frame holds them as callbacks and sees the pane only as a
 * TView.
 */
#include "schematic/BrowserSchematicPane.h"

#include "design/browser/TGuiBrowserChildFrame.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserNode.h"
#include "design/browser/TGuiBrowserView.h"
#include "schematic/TNLViewView.h"

namespace {

constexpr int kPaneWidth = 600;
constexpr int kPaneHeight = 350;

TView* CreatePane(TGuiBrowserView& tree, QWidget* parent) {
    auto* pane = new TNLViewView(parent);
    pane->SetBrowserPane(true);
    pane->resize(kPaneWidth, kPaneHeight);
    // The pane is the connection's context object, so Qt drops the connection when the pane is
    // destroyed and the captured pointer is not used after that.
    QObject::connect(tree.GetControl(), &TGuiBrowserCtrl::TreeNotice, pane,
                     [pane](int code, TGuiBrowserNotifyInfo* info) { pane->OnBrowserNotice(code, info); });
    return pane;
}

QString PageText(const TView& pane) {
    // A view of another type gives a null text instead of a bad cast.
    const auto* view = dynamic_cast<const TNLViewView*>(&pane);
    return view ? view->GetPageText() : QString();
}

} // namespace

void InstallBrowserSchematicPane() {
    TGuiBrowserChildFrame::SetSchematicPane({&CreatePane, &PageText});
}
