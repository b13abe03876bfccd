#pragma once

#include "design/browser/BrowserFixture.h"

#include <QList>

class TGuiBrowserCtrl;
class TGuiHdlView;

// The browser tests with the HDL text tool and "API Crossprobe" registered,
// and helpers that find the open source editors.
class HdlTextTest : public BrowserTest {
protected:
    void SetUp() override;

    // The open source editors in the order they were opened.
    static QList<TGuiHdlView*> HdlViews();
    // The editor of the file whose name ends with the text, NULL when none.
    static TGuiHdlView* HdlViewOf(const QString& fileName);
    // The lines (from 1) the view's selection covers.
    static QList<int> SelectedLines(TGuiHdlView* view);
    QString StatusText() const;
    // Selects the browser item below the top view ("Nets/pop") and picks
    // "&Trace to HDL Source".
    void TraceFromBrowser(const QString& item);

    TGuiBrowserView* browser = nullptr;
};
