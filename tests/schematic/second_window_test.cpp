// A second window of a view already shown (View Critical Path Schematic
// opens one beside View Technology Schematic) has a tool of its own: both
// windows hear of design changes.

#include "SchematicTestSupport.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "schematic/SchematicEngineCallbacks.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewTool.h"

#include <QCoreApplication>

namespace {

class SecondWindowTest : public SchematicTest {
protected:
    // A tool that is missing or of another kind casts to null. That is recorded as a failure and
    // null is returned, so the test stops at its own assertion.
    TNLViewDoc* Open(bool newWindow) {
        auto* tool = dynamic_cast<TDalGuiTool*>(
            GetDalManager()->CreateTool(top, TNLViewTool::kName, newWindow, true, 0, 0));
        EXPECT_NE(tool, nullptr);
        return tool ? dynamic_cast<TNLViewDoc*>(tool->GetDocument()) : nullptr;
    }
    void TearDown() override {
        // Either may still be null when an assertion ended the test early, since TearDown runs
        // then too.
        for (TNLViewDoc* document : {first, second})
            if (document)
                document->OnCloseDocument();
        // Deletions queued by the close are carried out here instead of waiting for an event loop,
        // before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SchematicTest::TearDown();
    }

    TNLViewDoc* first = nullptr;
    TNLViewDoc* second = nullptr;
};

TEST_F(SecondWindowTest, BothWindowsKeepTheirToolsAndGreyOnADesignChange) {
    first = Open(false);
    second = Open(true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    ASSERT_NE(first->GetTool(), nullptr);
    ASSERT_NE(second->GetTool(), nullptr);
    EXPECT_NE(first->GetTool(), second->GetTool());
    // The link is checked in both directions: a tool shared by the windows could point back to
    // just one document.
    EXPECT_EQ(first->GetTool()->GetDocument(), first);
    EXPECT_EQ(second->GetTool()->GetDocument(), second);

    NotifyDesignViewsChanging();
    EXPECT_TRUE(first->GetSchematicControl()->IsGreyMode());
    EXPECT_TRUE(second->GetSchematicControl()->IsGreyMode());
}

} // namespace
