/*
 * Adds the design browser to the running application and lets tests drive it through its command,
 * its tree items and the message queue. OpenBrowser routes the menu command and finds the
 * resulting view, Item walks and opens the tree by label, and Children reads the labels back. Work
 * that is only posted becomes visible after Deliver. The tear-down closes the windows and removes
 * what a test left behind before the base class finishes.
 */
#include "BrowserFixture.h"

#include "app/docview/TCommandRouter.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "design/browser/BrowserTools.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/browser/TGuiBrowserTool.h"
#include "design/browser/TGuiBrowserView.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QTreeWidgetItem>

void BrowserTest::SetUp() {
    DesignTest::SetUp();
    TDalManager* manager = GetDalManager();
    ASSERT_NE(manager, nullptr);
    // The manager can outlive a single test, so the tools and their document templates are
    // registered only if the factory is not there yet.
    if (manager->FindFactory(TGuiBrowserTool::kName) == nullptr) {
        RegisterBrowserTools(*manager);
        manager->AddDocTemplates(*THVRAppl::GetDocManager());
    }
    beeps = std::make_unique<TBeepCounter>();
}

void BrowserTest::TearDown() {
    frame->GetMdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Deliver();
    TGuiBrowserView::SetModalRunner({});
    // A listener left registered (by a test that ended early, too) would refuse the next test's.
    if (TDalManager* tools = GetDalManager()) {
        const QString listener = TSelectionListener().GetName();
        // Tools are found by name, so the loop runs until none of that name is left, however many
        // a test registered.
        while (TDalToolBase* left = tools->FindTool(listener))
            tools->UnregisterTool(left);
    }
    beeps.reset();
    DesignTest::TearDown();
}

TGuiBrowserView* BrowserTest::OpenBrowser() {
    frame->GetCommandRouter().RouteCommand(40157);
    // The first browser in the window list is returned; with several open it need not be the one
    // just requested.
    for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
        if (auto* child = dynamic_cast<TMdiChildFrame*>(window))
            for (TView* view : child->GetViews())
                if (auto* browser = dynamic_cast<TGuiBrowserView*>(view))
                    return browser;
    return nullptr;
}

TGuiBrowserDoc* BrowserTest::DocumentOf(TGuiBrowserView* view) {
    return view != nullptr ? view->GetBrowserDocument() : nullptr;
}

QTreeWidgetItem* BrowserTest::Item(const TGuiBrowserCtrl* control, const QString& path) {
    QTreeWidgetItem* at = control->invisibleRootItem();
    for (const QString& label : path.split(QLatin1Char('/'))) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < at->childCount() && next == nullptr; ++i)
            if (at->child(i)->text(0) == label)
                next = at->child(i);
        if (next == nullptr)
            return nullptr;
        // Opening has to come before the search for the next label, because children may be made
        // only then. The last item of the path is therefore returned opened as well.
        Open(next);
        at = next;
    }
    return at;
}

QStringList BrowserTest::Children(const QTreeWidgetItem* item) {
    QStringList labels;
    for (int i = 0; item != nullptr && i < item->childCount(); ++i)
        labels << item->child(i)->text(0);
    return labels;
}

void BrowserTest::Open(QTreeWidgetItem* item) {
    if (item != nullptr)
        item->setExpanded(true);
}

void BrowserTest::Deliver() {
    QCoreApplication::processEvents();
    // Handling a message can queue more, so the queue is drained until it is empty; events are
    // processed before, to let pending ones fill it, and again after, for what the handlers
    // posted.
    if (TDalManager* manager = GetDalManager())
        while (manager->GetQueueSize() > 0)
            manager->ProcessQueue(100);
    QCoreApplication::processEvents();
}
