/*
 * Checks how tools get their names and how a GUI tool, its document and its window stay in step.
 * The naming tests work on single objects. The window tests go through CreateTool, which has the
 * factory make a tool, registers it and opens a document in a test host; they then act on one
 * side, such as closing the frame or unregistering the tool, and look at the other. The last tests
 * cover the document templates that factories add and the file prompt.
 */
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolPath.h"
#include "window_tools.h"

#include <gtest/gtest.h>

using namespace toolframe_test;
using docview_test::TestHost;

namespace {

TEST(DalToolPath, SplitsAtTheFirstSeparatorAfterAtLeastOneCharacter) {
    const struct {
        const char* text;
        const char* kind;
        const char* name;
    } cases[] = {{"Schematic Viewer::/work/top/INTERFACE", "Schematic Viewer", "/work/top/INTERFACE"},
                 {"a::b::c", "a", "b::c"},
                 {"::x", "", "::x"},
                 {"plain", "", "plain"},
                 {"", "", ""}};
    for (const auto& c : cases) {
        const TDalToolPath path(c.text);
        EXPECT_EQ(path.GetKind(), c.kind) << c.text;
        EXPECT_EQ(path.GetName(), c.name) << c.text;
    }
    EXPECT_EQ(TDalToolPath("Browser", "/work/top").GetPathString(), "Browser::/work/top");
}

TEST(DalToolBase, SetPathTextSplitsAPathAndRenamesWithinTheDirectory) {
    RecordingTool tool("HDL Text", "/work/src/top.vhd");
    EXPECT_EQ(tool.GetPath(), "/work/src/top.vhd");
    EXPECT_EQ(tool.GetNameField(), "top.vhd");
    // Text without a directory replaces the last part alone: "/work/src/top.vhd" becomes
    // "/work/src/sub.vhd".
    tool.SetPathText("sub.vhd");
    EXPECT_EQ(tool.GetNameField(), "sub.vhd");
    EXPECT_EQ(tool.GetPath(), "/work/src/sub.vhd");
    RecordingTool bare("Kind", "name");
    // With no directory to join, the path is the bare name, without a slash in front.
    EXPECT_EQ(bare.GetPath(), "name");
    EXPECT_EQ(bare.GetName(), "Kind::name");
}

TEST(DalToolBase, WhoAreYouAnswersTheShortNameAndZero) {
    TDalManager manager;
    // The base class takes the name first and the kind second, the reverse of RecordingTool.
    auto* tool = new TDalToolBase(QStringLiteral("top"), QStringLiteral("Browser"));
    manager.RegisterTool(tool, false);
    TDalMessage message("root", DalMsgWhoAreYou);
    // The reply travels in the message's text, not in the return value. A 0 also adds nothing when
    // a broadcast joins the answers.
    EXPECT_EQ(tool->ReceiveMessage(message), 0);
    EXPECT_EQ(message.GetText(), "top");
    TDalMessage other("root", DalMsgDesignChanged);
    EXPECT_EQ(tool->ReceiveMessage(other), 1);
    // The tool keeps the address of the message it handled last, not a copy.
    EXPECT_EQ(tool->GetCurrentMessage(), &other);
}

TEST(DalToolBase, FactoriesAreNamedObjectFactoryAndApisApi) {
    RecordingFactory factory("Browser");
    // The kind of a factory's full name is the fixed text "object factory"; the kind of tool it
    // makes is in the name field.
    EXPECT_EQ(factory.GetName(), "object factory::Browser");
    EXPECT_EQ(factory.GetNameField(), "Browser");
}

TEST(DalGuiTool, IsNamedByTheFactoryAndTheContentPathWhileTheContentIsValid) {
    FakeContent view("/work/top/INTERFACE", FakeContent::View);
    TDalGuiTool tool(&view, "Browser");
    EXPECT_EQ(tool.GetName(), "Browser::/work/top/INTERFACE");
    EXPECT_EQ(tool.GetNameField(), "INTERFACE");
    // The name is worked out from the content at each call. Once the content is invalid the path
    // part is empty, while the kind and separator stay.
    view.SetValid(false);
    EXPECT_EQ(tool.GetName(), "Browser::");
    TDalGuiTool plain(nullptr, "");
    // With no factory name to use as its kind, the tool falls back to "gui_tool".
    EXPECT_EQ(plain.GetKind(), "gui_tool");
}

TEST(DalGuiTool, ShowWithoutAFactoryFailsAndShowFalseSucceeds) {
    TDalManager manager;
    FakeContent view("/work/top/INTERFACE", FakeContent::View);
    // Lives on the stack and is not registered, because the manager would delete a registered
    // tool.
    TDalGuiTool tool(&view, "Browser");
    // Not showing needs no factory, so it succeeds. Showing needs the "Browser" factory, which
    // this manager does not have.
    EXPECT_TRUE(tool.Show(false, 0, 0));
    EXPECT_FALSE(tool.Show(true, 0, 0));
}

// Opens tools in a window host. The host is declared before the manager and so is destroyed after
// it, which keeps the windows' surroundings alive while the manager ends its tools.
class WindowToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets state that documents share, so a test does not depend on those run before it.
        TGuiDocument::ResetFirstPath();
        factory = new WindowFactory("Browser");
        manager.RegisterFactory(factory);
    }
    // Carries out pending deletes while the host and the manager still exist; the members are
    // destroyed after TearDown.
    void TearDown() override { TestHost::FlushDeletes(); }

    TestHost host;
    TDalManager manager;
    WindowFactory* factory = nullptr;
    FakeContent view{"/work/top/INTERFACE", FakeContent::View};
};

TEST_F(WindowToolTest, CreateToolOpensAWindowTitledWithTheShortName) {
    // Casting a null pointer gives null, so the one assertion below covers both a failed creation
    // and a tool of another class.
    auto* tool = dynamic_cast<TDalGuiTool*>(manager.CreateTool(&view, "Browser", false, true, 0, 0));
    ASSERT_NE(tool, nullptr);
    TGuiDocument* document = tool->GetDocument();
    ASSERT_NE(document, nullptr);
    // The link runs both ways, from tool to document and back. Both the document's title and the
    // frame's caption are the last part of the path.
    EXPECT_EQ(document->GetTool(), tool);
    EXPECT_EQ(document->GetTitle(), "INTERFACE");
    ASSERT_EQ(document->GetFrames().size(), 1);
    EXPECT_EQ(document->GetFrames().first()->windowTitle(), "INTERFACE");
    EXPECT_EQ(host.client->subWindowList().size(), 1);
}

TEST_F(WindowToolTest, ShowingAToolWhoseWindowIsMinimisedRestoresItInsteadOfOpeningAnother) {
    auto* tool = dynamic_cast<TDalGuiTool*>(manager.CreateTool(&view, "Browser", false, true, 0, 0));
    ASSERT_NE(tool, nullptr);
    TMdiChildFrame* frame = tool->GetDocument()->GetFrames().first();
    frame->showMinimized();
    ASSERT_TRUE(frame->isMinimized());
    // The third argument is false, so the open tool is found and shown again. Showing restores its
    // minimised frame, and the count below proves that no second window was made.
    EXPECT_EQ(manager.CreateTool(&view, "Browser", false, true, 0, 0), tool);
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(host.client->subWindowList().size(), 1);
}

TEST_F(WindowToolTest, SelectMessagesReachTheToolDocumentsAndAnswerZero) {
    auto* tool = dynamic_cast<TDalGuiTool*>(manager.CreateTool(&view, "Browser", false, true, 0, 0));
    ASSERT_NE(tool, nullptr);
    FakeContent instance("/work/top/INTERFACE/u1", FakeContent::Instance, &view);
    TDalMessage message("root", DalMsgSelect);
    message.AddObject(&instance);
    // The tool hands the message to its document and answers 0, so in a broadcast it does not
    // change the joined answer.
    EXPECT_EQ(message.SendTo("*"), 0);
    // The cast reaches the test document's record of what it was told to select, which holds the
    // very object that was sent.
    auto* document = dynamic_cast<ToolDocument*>(tool->GetDocument());
    ASSERT_EQ(document->selected.size(), 1);
    EXPECT_EQ(document->selected.first(), &instance);
}

TEST_F(WindowToolTest, ADocumentThatClosesRemovesItsTool) {
    auto* tool = dynamic_cast<TDalGuiTool*>(manager.CreateTool(&view, "Browser", false, true, 0, 0));
    ASSERT_NE(tool, nullptr);
    TMdiChildFrame* frame = tool->GetDocument()->GetFrames().first();
    frame->close();
    // The deletes set off by close() are deferred. After this call the frame and tool pointers are
    // stale, so the checks go by name and by window count.
    TestHost::FlushDeletes();
    EXPECT_EQ(manager.FindTool("Browser::/work/top/INTERFACE"), nullptr);
    EXPECT_TRUE(host.client->subWindowList().isEmpty());
}

TEST_F(WindowToolTest, AToolThatEndsWithTheRegistryLeavesItsDocumentWithoutATool) {
    auto* tool = dynamic_cast<TDalGuiTool*>(manager.CreateTool(&view, "Browser", false, true, 0, 0));
    ASSERT_NE(tool, nullptr);
    // Has to be fetched before the tool is unregistered, since that deletes the tool.
    TGuiDocument* document = tool->GetDocument();
    manager.UnregisterTool(tool);
    EXPECT_EQ(document->GetTool(), nullptr);
    // The document outlives its tool and no longer has one to end it, so the test closes it.
    document->OnCloseDocument();
}

TEST_F(WindowToolTest, SaveAllModifiedAsksTheToolDocuments) {
    auto* tool = dynamic_cast<TDalGuiTool*>(manager.CreateTool(&view, "Browser", false, true, 0, 0));
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(manager.SaveAllModified());
    // IsModified follows the document: marking the document as changed, without touching the tool,
    // turns the answer to true.
    EXPECT_FALSE(tool->IsModified());
    tool->GetDocument()->MarkModified(true);
    EXPECT_TRUE(tool->IsModified());
}

// The template a schematic factory would add.
constexpr int kNetlistTemplateId = 700;

// One flag decides both whether a template is added and what is answered, so a test can mix
// factories that contribute with others that do not.
class TemplateFactory : public RecordingFactory {
public:
    TemplateFactory(const QString& name, bool adds) : RecordingFactory(name), m_adds(adds) {}
    bool AddDocTemplates(TDocManager& documents) override {
        if (m_adds) {
            // The document manager takes ownership of the template through the unique_ptr.
            documents.AddDocTemplate(std::make_unique<THVRMultiDocTemplate>(
                kNetlistTemplateId, "\n\n\n\n.nlv\n\n", nullptr, nullptr, nullptr));
        }
        return m_adds;
    }

private:
    bool m_adds;
};

TEST(DalManagerTemplates, EveryFactoryAddsItsTemplatesAndTheAnswersAreOred) {
    TDalManager manager;
    TDocManager documents;
    manager.RegisterFactory(new TemplateFactory("Browser", false));
    // With a single factory that adds nothing the answer is false, which shows that the true below
    // comes from the viewer.
    EXPECT_FALSE(manager.AddDocTemplates(documents));
    manager.RegisterFactory(new TemplateFactory("Schematic Viewer", true));
    manager.RegisterFactory(new TemplateFactory("Constraint Tool", false));
    // The answers are false, true and false. A false one after the true one does not undo it, and
    // the template itself can be found.
    EXPECT_TRUE(manager.AddDocTemplates(documents));
    EXPECT_NE(documents.FindTemplate(kNetlistTemplateId), nullptr);
}

TEST(DalManagerTemplates, TheFilePromptRefusesWithoutAMainWindow) {
    TDalManager manager;
    TDocManager documents;
    manager.SetDocManager(&documents);
    QString name = "top";
    EXPECT_FALSE(manager.DoPromptFileName(name, "Open", true, nullptr));
    // The name is passed by reference, so a refusal has to leave the caller's text as it was.
    EXPECT_EQ(name, "top");
}

} // namespace
