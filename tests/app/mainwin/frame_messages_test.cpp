/*
 * Sends the main frame its notices and commands, then checks what reaches an open schematic: its
 * view, its document and a tool that records what it hears. SetUp puts a view factory and the
 * recording tool into the tool manager and opens one schematic through them, which every test here
 * relies on. TearDown closes the document first and only then takes out the tool and the factory.
 * The journal is shared by the recording tools, so it is emptied before anything is measured.
 */
#include "app/docview/TCommandRouter.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/running_app.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TGuiDocument.h"
#include "app/toolframe/window_tools.h"
#include "engine/api/zorovure.h"

#include <QCoreApplication>

namespace {

using toolframe_test::FakeContent;
using toolframe_test::Journal;
using toolframe_test::RecordingTool;

// A tool view that counts the settings-applied command.
class SettingsView : public toolframe_test::ToolView {
public:
    SettingsView() {
        OnCommandId(frame_cmd::kSettingsApplied, [this] { ++applied; });
    }
    int applied = 0;
};

class FrameMessagesTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        Journal().clear();
        tools = GetDalManager();
        ASSERT_NE(tools, nullptr);
        // The schematic viewer's factory as the frame sees it: its tools'
        // documents are the schematics. Later tests expect no schematic viewer.
        ASSERT_EQ(tools->FindFactory("Schematic Viewer"), nullptr);
        factory = new toolframe_test::WindowFactory("Schematic Viewer", [] { return new SettingsView; });
        ASSERT_TRUE(tools->RegisterFactory(factory));
        // Chained behind the content store's own tool, it hears what that one hears.
        content = new RecordingTool("DalContent Tool", "");
        ASSERT_TRUE(tools->RegisterTool(content, true));
        schematic =
            dynamic_cast<TDalGuiTool*>(tools->CreateTool(&view, "Schematic Viewer", false, true, 0, 0));
        // Null means either that no tool was made or that the one made is not a TDalGuiTool; the
        // cast folds both into one check.
        ASSERT_NE(schematic, nullptr);
        ASSERT_NE(schematic->GetDocument(), nullptr);
    }
    void TearDown() override {
        // The variable lives in the engine and not in the fixture, so a TRUE set by the last case
        // would still hold for later tests.
        set_global_unknown(0, "auto_close_dbrowser", "FALSE");
        // TearDown also runs after a failed assertion in SetUp, when the schematic may still be
        // null.
        if (schematic && schematic->GetDocument())
            schematic->GetDocument()->OnCloseDocument();
        tools->UnregisterTool(content);
        tools->UnregisterFactory(factory);
        // Objects waiting for deferred deletion go now, while the frame they belonged to is still
        // there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RunningAppTest::TearDown();
    }
    LRESULT Notice(unsigned notice) { return SendHvrMessage(Frame(), notice, notice, 0); }

    TDalManager* tools = nullptr;
    TDalFactory* factory = nullptr;
    RecordingTool* content = nullptr;
    TDalGuiTool* schematic = nullptr;
    FakeContent view{"/work/top/rtl", FakeContent::View};
};

// Optimization starts: with auto_close_dbrowser the design views are reset
// (the content tool hears of the change, schematics turn out of date but stay
// open); without it only the command states are refreshed.
TEST_F(FrameMessagesTest, OptimizationStartResetsTheDesignViewsOnlyWithAutoClose) {
    TGuiDocument* document = schematic->GetDocument();
    struct Case {
        const char* autoClose;
        unsigned notice;
        bool reset;
    };
    // Each of the first two rows lacks one half of the condition: 106 without TRUE, then TRUE with
    // 108. Only 106 together with TRUE resets.
    const Case cases[] = {{"FALSE", 106, false}, {"TRUE", 108, false}, {"TRUE", 106, true}};
    for (const Case& c : cases) {
        // Both traces of a reset are wiped for each case, so what is read afterwards comes from
        // this notice alone.
        Journal().clear();
        document->SetModifiedFlag(false);
        set_global_unknown(0, "auto_close_dbrowser", c.autoClose);
        QAction* interrupt = Frame()->GetAction(frame_cmd::kInterrupt);
        // Enabled by hand, so that finding it disabled proves the refresh ran, even in the rows
        // without a reset.
        interrupt->setEnabled(true);
        EXPECT_EQ(Notice(c.notice), 0);
        EXPECT_FALSE(interrupt->isEnabled()) << "every notice refreshes the command states";
        EXPECT_EQ(Journal().contains("DalContent Tool:::13"), c.reset) << c.autoClose << " " << c.notice;
        EXPECT_EQ(document->IsModified(), c.reset);
        EXPECT_EQ(schematic->GetDocument(), document) << "the schematic stays open";
    }
}

TEST_F(FrameMessagesTest, SettingsAppliedReachesEveryViewAndTheOtherMessagesAnswer) {
    auto* settingsView = dynamic_cast<SettingsView*>(schematic->GetDocument()->GetFirstView());
    ASSERT_NE(settingsView, nullptr);
    EXPECT_EQ(SendHvrMessage(Frame(), hvr_msg::kSettingsApplied, 0, 0), 1);
    EXPECT_EQ(settingsView->applied, 1);
    // The router delivers the same command without the message, so the count goes from 1 to 2.
    EXPECT_TRUE(Frame()->GetCommandRouter().RouteCommand(frame_cmd::kSettingsApplied));
    EXPECT_EQ(settingsView->applied, 2) << "as a command too";
    EXPECT_EQ(SendHvrMessage(Frame(), hvr_msg::kRefreshSchematics, 0, 0), 1);
    EXPECT_EQ(SendHvrMessage(Frame(), hvr_msg::kOpenListFile, 0, 0), 1);
}

} // namespace
