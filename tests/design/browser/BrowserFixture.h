#pragma once

#include "app/gui_util/Beep.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolBase.h"
#include "design/DesignFixture.h"

#include <QStringList>
#include <memory>

class QTreeWidgetItem;
class TGuiBrowserCtrl;
class TGuiBrowserDoc;
class TGuiBrowserView;
class TGuiBrowserNode;

// Counts the warning sounds instead of making them.
class TBeepCounter : public TBeepSink {
public:
    TBeepCounter() : m_previous(Install(this)) {}
    ~TBeepCounter() override { Install(m_previous); }
    TBeepCounter(const TBeepCounter&) = delete;
    TBeepCounter& operator=(const TBeepCounter&) = delete;

    void OnBeep(int sound) override { sounds.append(sound); }
    QList<int> sounds;

private:
    TBeepSink* m_previous;
};

// A tool that records the selections other tools send (kind 5).
class TSelectionListener : public TDalToolBase {
public:
    TSelectionListener() : TDalToolBase(QStringLiteral("listener"), QStringLiteral("Test")) {}
    int HandleMessage(TDalMessage& message) override {
        if (message.GetKind() == DalMsgSelect) {
            ++selections;
            for (const TDalContentBase* content : message.GetObjects())
                selected << content->GetName();
        }
        return 0;
    }
    int selections = 0;
    QStringList selected;
};

// The design tests with the design browser's tools registered, and helpers
// that read a browser's tree as text.
class BrowserTest : public DesignTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Tools > Design Browser: the browser of all libraries and its view.
    TGuiBrowserView* OpenBrowser();
    static TGuiBrowserDoc* DocumentOf(TGuiBrowserView* view);
    // The item of the path of labels below the top items ("work/demo_top/rtl").
    static QTreeWidgetItem* Item(const TGuiBrowserCtrl* control, const QString& path);
    // The labels of the item's children.
    static QStringList Children(const QTreeWidgetItem* item);
    // Opens the item as a click on its expand button would.
    static void Open(QTreeWidgetItem* item);
    // Delivers the posted tool messages and queued notices.
    static void Deliver();

    std::unique_ptr<TBeepCounter> beeps;
};
