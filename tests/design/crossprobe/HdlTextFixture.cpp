/*
 * Prepares the application for HDL cross-probe tests and reads back what a trace did. Setup adds
 * the cross-probe tools on top of the browser fixture, a trace then runs through the browser tree
 * as a user command, and the helpers look up the resulting editors through the document manager.
 * They keep no list of their own, so their answers follow what is open at the moment of the call.
 */
#include "HdlTextFixture.h"

#include "app/docview/TDocManager.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "design/browser/BrowserCommandIds.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserView.h"
#include "design/crossprobe/CrossProbeTools.h"
#include "design/crossprobe/TGuiHdlDoc.h"
#include "design/crossprobe/TGuiHdlFactory.h"
#include "design/crossprobe/TGuiHdlView.h"

#include <QMdiArea>
#include <QTreeWidgetItem>

void HdlTextTest::SetUp() {
    BrowserTest::SetUp();
    TDalManager* manager = GetDalManager();
    ASSERT_NE(manager, nullptr);
    // A manager that already knows the HDL factory is left as it is, so tools and document
    // templates are not registered twice.
    if (manager->FindFactory(TGuiHdlFactory::kName) == nullptr) {
        RegisterCrossProbeTools(*manager);
        manager->AddDocTemplates(*THVRAppl::GetDocManager());
    }
}

QList<TGuiHdlView*> HdlTextTest::HdlViews() {
    QList<TGuiHdlView*> views;
    for (TDocument* document : THVRAppl::GetDocManager()->GetDocuments())
        if (auto* hdl = dynamic_cast<TGuiHdlDoc*>(document))
            for (TView* view : hdl->GetViews())
                if (auto* editor = dynamic_cast<TGuiHdlView*>(view))
                    views.append(editor);
    return views;
}

TGuiHdlView* HdlTextTest::HdlViewOf(const QString& fileName) {
    // The slash makes the whole file name count: "top.v" does not find "/w/demo_top.v".
    for (TGuiHdlView* view : HdlViews())
        if (view->GetDocument()->GetPathName().endsWith(QLatin1Char('/') + fileName))
            return view;
    return nullptr;
}

QList<int> HdlTextTest::SelectedLines(TGuiHdlView* view) {
    QList<int> lines;
    int firstLine = 0, firstColumn = 0, lastLine = 0, lastColumn = 0;
    if (view == nullptr || !view->hasSelectedText())
        return lines;
    view->getSelection(&firstLine, &firstColumn, &lastLine, &lastColumn);
    // A whole-line selection ends at the start of the next line.
    for (int line = firstLine; line < lastLine || (line == lastLine && lastColumn > 0); ++line)
        lines.append(line + 1);
    return lines;
}

QString HdlTextTest::StatusText() const {
    return frame->GetStatusText();
}

void HdlTextTest::TraceFromBrowser(const QString& item) {
    // A browser that the test opened itself is used again; otherwise the first trace opens one and
    // keeps it for later traces.
    if (browser == nullptr)
        browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    TGuiBrowserCtrl* tree = browser->GetControl();
    QTreeWidgetItem* at = Item(tree, QStringLiteral("work/demo_top/rtl/") + item);
    ASSERT_NE(at, nullptr) << item.toStdString();
    tree->SelectNode(TGuiBrowserCtrl::GetNode(at));
    Deliver();
    tree->RouteCommand(browser_cmd::kTraceToHdl, nullptr);
    Deliver();
}
