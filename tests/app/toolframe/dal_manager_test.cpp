/*
 * Drives a real TDalManager through its tools, factories, APIs and message queue, and judges the
 * outcome from a journal of text lines that the recording fakes write. A line gives the receiver's
 * name and the message kind, as in "Browser::/work/top:12", and factory lines add the message
 * text. Messages are not handed a manager: they reach the fixture's one through GetDalManager().
 * Heard() empties the journal as it reads, so each check covers what happened since the reading
 * before it, and several tests call it once just to start from an empty journal.
 */
#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "fake_tools.h"

#include <gtest/gtest.h>
#include <memory>

using namespace toolframe_test;

namespace {

class DalManagerTest : public ::testing::Test {
protected:
    // The journal outlives a test, and ending a manager writes to it ("unregister ...", "deleted
    // ..."). Clearing it first keeps the previous test's teardown out of this test's first
    // Heard().
    void SetUp() override {
        Journal().clear();
        manager = std::make_unique<TDalManager>();
    }
    // Resetting an empty unique_ptr does nothing, so tests that end the manager themselves can
    // still pass through here.
    void TearDown() override { manager.reset(); }

    // A registered tool belongs to the manager, which deletes it on UnregisterTool or at its own
    // end, so the returned pointer is borrowed. The answer argument is what the tool returns for a
    // message it receives; it defaults to 1.
    RecordingTool* AddTool(const QString& kind, const QString& path, bool chain = false, int answer = 1) {
        auto* tool = new RecordingTool(kind, path, answer);
        EXPECT_TRUE(manager->RegisterTool(tool, chain));
        return tool;
    }
    // Copies the journal before clearing it, so a second call in a row gives an empty list.
    QStringList Heard() {
        QStringList heard = Journal();
        Journal().clear();
        return heard;
    }

    std::unique_ptr<TDalManager> manager;
};

// The global pointer follows the manager's lifetime and goes back to null with it, which is what
// lets a message sent later notice that no manager is left.
TEST_F(DalManagerTest, ExistsWhileTheManagerLives) {
    EXPECT_EQ(GetDalManager(), manager.get());
    manager.reset();
    EXPECT_EQ(GetDalManager(), nullptr);
}

TEST_F(DalManagerTest, RegistersToolsByNameAndChainsOnlyWhenAsked) {
    RecordingTool* first = AddTool("Browser", "/work/top");
    auto* refused = new RecordingTool("Browser", "/work/top");
    EXPECT_FALSE(manager->RegisterTool(refused, false));
    // A refused tool is not taken over, so the test has to free it. The chained one below is
    // accepted and becomes the manager's.
    delete refused;
    RecordingTool* second = AddTool("Browser", "/work/top", true);
    EXPECT_FALSE(manager->RegisterTool(nullptr, true));

    // The registry holds one entry per full name and FindTool answers the head of its chain. A
    // kind without its path is not a name, so "Browser" finds nothing.
    EXPECT_EQ(manager->FindTool("Browser::/work/top"), first);
    EXPECT_EQ(first->GetNextInChain(), second);
    EXPECT_EQ(second->GetPrevInChain(), first);
    EXPECT_EQ(manager->FindTool("Browser"), nullptr);
}

TEST_F(DalManagerTest, AMessageToAChainedNameReachesBothAndUnregisteringOneKeepsTheOther) {
    RecordingTool* first = AddTool("Schematic Viewer", "/work/top");
    AddTool("Schematic Viewer", "/work/top", true);
    Heard();

    TDalMessage message("root", DalMsgDesignChanged);
    // One destination gives two journal lines, because delivery to a name walks the whole chain
    // behind it.
    message.SendTo("Schematic Viewer::/work/top");
    EXPECT_EQ(Heard(), QStringList({"Schematic Viewer::/work/top:12", "Schematic Viewer::/work/top:12"}));

    // Removes the head of the chain and deletes it, so first must not be used from here on. The
    // second tool has to move up to be the entry, or the name would be lost although a tool still
    // bears it.
    EXPECT_TRUE(manager->UnregisterTool(first));
    EXPECT_EQ(Heard(),
              QStringList({"unregister Schematic Viewer::/work/top", "deleted Schematic Viewer::/work/top"}));
    ASSERT_NE(manager->FindTool("Schematic Viewer::/work/top"), nullptr);
    TDalMessage again("root", DalMsgDesignChanged);
    again.SendTo("Schematic Viewer::/work/top");
    EXPECT_EQ(Heard(), QStringList({"Schematic Viewer::/work/top:12"}));
}

TEST_F(DalManagerTest, PostedWhileLockedIsDroppedAndPostedBeforeTheLockIsDeliveredAfterIt) {
    AddTool("Browser", "/work/top");
    Heard();

    TDalMessage before("root", DalMsgDesignChanged);
    // This one enters the queue before the lock, and the lock does not remove it.
    EXPECT_EQ(before.PostTo("*"), TDalMessage::Queued);
    manager->Lock();
    TDalMessage during("root", DalMsgDesignChanging);
    // Posting under the lock answers Handled, yet nothing is queued or delivered: the queue size
    // stays at 1, the earlier message.
    EXPECT_EQ(during.PostTo("*"), TDalMessage::Handled);
    EXPECT_EQ(manager->GetQueueSize(), 1);

    // A locked manager leaves its queue as it is, so the same call after Unlock() still finds the
    // message.
    manager->ProcessQueue();
    EXPECT_TRUE(Heard().isEmpty()) << "nothing is delivered while locked";
    manager->Unlock();
    manager->ProcessQueue();
    EXPECT_EQ(Heard(), QStringList({"Browser::/work/top:12"}));
    // Delivery takes the message out of the queue; a further pass has nothing to repeat.
    manager->ProcessQueue();
    EXPECT_TRUE(Heard().isEmpty());
}

TEST_F(DalManagerTest, TheIdleHookDeliversOnePostedMessagePerCall) {
    AddTool("Browser", "/work/top");
    Heard();
    for (int kind : {DalMsgDesignChanged, DalMsgDesignChanging, DalMsgLibrariesChanged}) {
        // Each message ends with its pass of the loop, before anything is delivered, so the queue
        // has to work from a copy of its own.
        TDalMessage message("root", kind);
        message.PostTo("*");
    }
    // Called with an argument, ProcessQueue delivers one message, oldest first: kinds 12, 13 and
    // 14 are waiting, this call delivers 12, and the next two deliver 13 and 14.
    manager->ProcessQueue(100);
    EXPECT_EQ(Heard(), QStringList({"Browser::/work/top:12"}));
    manager->ProcessQueue(100);
    manager->ProcessQueue(100);
    EXPECT_EQ(Heard(), QStringList({"Browser::/work/top:13", "Browser::/work/top:14"}));
}

TEST_F(DalManagerTest, ForcedMessagesPassTheLockButWaitInTheQueue) {
    AddTool("Browser", "/work/top");
    Heard();
    manager->Lock();
    TDalMessage sent("root", DalMsgDetachWindow);
    sent.SetForced(true);
    // A forced message is delivered at once in spite of the lock, and the 1 is the Browser's own
    // answer.
    EXPECT_EQ(sent.SendTo("*"), 1);
    EXPECT_EQ(Heard(), QStringList({"Browser::/work/top:104"}));
    TDalMessage unforced("root", DalMsgDesignChanged);
    // The answer is 1 again although no tool was called. The return value therefore cannot tell a
    // blocked send from a delivered one; the journal can.
    EXPECT_EQ(unforced.SendTo("*"), 1);
    EXPECT_TRUE(Heard().isEmpty());

    TDalMessage posted("root", DalMsgDetachWindow);
    posted.SetForced(true);
    // The forced flag gets the message into the queue, where an unforced one would be dropped. It
    // does not open the queue, so delivery still waits for Unlock().
    EXPECT_EQ(posted.PostTo("*"), TDalMessage::Queued);
    manager->ProcessQueue();
    EXPECT_TRUE(Heard().isEmpty());
    manager->Unlock();
    manager->ProcessQueue();
    EXPECT_EQ(Heard(), QStringList({"Browser::/work/top:104"}));
}

TEST_F(DalManagerTest, ABroadcastOrsTheAnswersAndWritesThemIntoTheMessage) {
    AddTool("A", "/x", false, 0);
    AddTool("B", "/y", false, 2);
    AddTool("C", "/z", false, 0);
    TDalMessage message("root", DalMsgDesignChanged);
    // The answers 0, 2 and 0 are joined bit by bit: 0 | 2 | 0 = 2. One tool that answers non-zero
    // is enough to make the whole broadcast non-zero.
    EXPECT_EQ(message.SendTo("*"), 2);
    EXPECT_EQ(message.GetResult(), 2);

    // Both named tools answer 0 and Send() returns that, but the message's own result keeps its
    // starting value of 1. After a named delivery, use the return value and not GetResult().
    TDalMessage quiet("root", DalMsgDesignChanged);
    quiet.AddDestination("A::/x");
    quiet.AddDestination("C::/z");
    EXPECT_EQ(quiet.Send(), 0);
    EXPECT_EQ(quiet.GetResult(), 1) << "only the broadcast writes the result";
}

TEST_F(DalManagerTest, ANamedDeliveryAnswersTheLastReceiver) {
    AddTool("A", "/x", false, 2);
    AddTool("C", "/z", false, 0);
    TDalMessage message("root", DalMsgDesignChanged);
    message.AddDestination("A::/x");
    message.AddDestination("C::/z");
    // A answers 2 and then C answers 0, and the later answer replaces the earlier one. Joined as
    // in a broadcast, they would give 2.
    EXPECT_EQ(message.Send(), 0);
    TDalMessage nobody("root", DalMsgDesignChanged);
    // A name nobody bears gives 0, which differs from the 1 given for a locked or absent manager.
    EXPECT_EQ(nobody.SendTo("Nobody::/x"), 0);
}

TEST_F(DalManagerTest, TheSenderIsSkippedByNameWithoutASenderToolAndByToolWithOne) {
    RecordingTool* sender = AddTool("Browser", "/work/top");
    RecordingTool* sibling = AddTool("Browser", "/work/top", true);
    AddTool("Schematic Viewer", "/work/top");
    Heard();

    TDalMessage byName("Browser::/work/top", DalMsgSelect);
    // Without a sender tool the name decides, so both tools of the "Browser::/work/top" chain are
    // passed over and the viewer alone hears it.
    byName.SendTo("*");
    EXPECT_EQ(Heard(), QStringList({"Schematic Viewer::/work/top:5"}));

    TDalMessage byTool("Browser::/work/top", DalMsgSelect);
    // With a sender tool the pointer decides. The sibling bears the same name but is a different
    // object, so it gets the message.
    byTool.SetSenderTool(sender);
    byTool.SendTo("*");
    EXPECT_EQ(Heard(), QStringList({"Browser::/work/top:5", "Schematic Viewer::/work/top:5"}));
    (void)sibling;
}

TEST_F(DalManagerTest, AnEmptyDestinationIsABroadcast) {
    AddTool("Browser", "/work/top");
    AddTool("HDL Text", "/src/top.vhd");
    Heard();
    TDalMessage message("root", DalMsgDesignChanged);
    message.SendTo("");
    // The two tools differ in both kind and path, so a count of 2 shows that delivery did not
    // depend on a name. Their order is left open.
    EXPECT_EQ(Heard().size(), 2);
}

TEST_F(DalManagerTest, SenderStarMakesTheDestinationsPrefixesOfToolNames) {
    AddTool("Schematic Viewer", "/work/top");
    AddTool("Schematic Viewer", "/work/top", true);
    AddTool("Schematic Viewer", "/work/sub");
    AddTool("Browser", "/work/top");
    Heard();

    TDalMessage message("*", DalMsgDesignChanged);
    // Of the four tools, two hear this. The second tool chained under "/work/top" is left out,
    // unlike in a broadcast or a delivery to an exact name, where chain members are reached too.
    // "/work/sub" comes first although it was registered later.
    message.SendTo("Schematic Viewer");
    EXPECT_EQ(Heard(), QStringList({"Schematic Viewer::/work/sub:12", "Schematic Viewer::/work/top:12"}))
        << "each matching entry once, the first of its chain";

    TDalMessage exact("root", DalMsgDesignChanged);
    exact.SendTo("Schematic Viewer");
    EXPECT_TRUE(Heard().isEmpty()) << "without sender \"*\" a destination is a whole name";
}

TEST_F(DalManagerTest, FactoriesAreReachedByNameByPrefixAndByBroadcast) {
    ASSERT_TRUE(manager->RegisterFactory(new RecordingFactory("Schematic Viewer")));
    ASSERT_TRUE(manager->RegisterFactory(new RecordingFactory("Browser")));
    // Factories do not chain: a second one of the same name is refused and stays with the test,
    // which deletes it.
    auto* duplicate = new RecordingFactory("Browser");
    EXPECT_FALSE(manager->RegisterFactory(duplicate));
    delete duplicate;
    EXPECT_EQ(Heard(),
              QStringList({"init object factory::Schematic Viewer", "init object factory::Browser"}));

    TDalMessage named("root", DalMsgAttachWindow);
    named.SetToFactories(true);
    // The part before "::" picks the factory and the design path does not matter, so a tool's full
    // name also reaches the factory for its kind.
    named.SendTo("Schematic Viewer::/work/top");
    EXPECT_EQ(Heard(), QStringList({"object factory::Schematic Viewer:101:"}));

    TDalMessage prefix("*", DalMsgAttachWindow);
    prefix.SetToFactories(true);
    // In prefix mode the text is compared with the factory's full name, "object factory::Browser",
    // so the prefix has to start with "object factory::" and not with the kind.
    prefix.SendTo("object factory::B");
    EXPECT_EQ(Heard(), QStringList({"object factory::Browser:101:"}));

    TDalMessage all("root", DalMsgOpenFile);
    all.SetToFactories(true);
    all.SendTo("*");
    EXPECT_EQ(Heard().size(), 2);

    TDalMessage notToFactories("root", DalMsgAttachWindow);
    notToFactories.SendTo("object factory::Browser");
    EXPECT_TRUE(Heard().isEmpty()) << "a factory is a receiver only with the to-factories flag";
}

TEST_F(DalManagerTest, FindFactoryTakesAKindAKindWithADesignPathOrTheFactoryName) {
    auto* browser = new RecordingFactory("Browser");
    auto* viewer = new RecordingFactory("Schematic Viewer");
    manager->RegisterFactory(browser);
    manager->RegisterFactory(viewer);
    // Each text is tried against the factory names by its part before the separator as well as by
    // the part after it. "Browser::/work/top" matches by the first, "x::Schematic Viewer" by the
    // second, whatever stands before it.
    const struct {
        const char* text;
        TDalFactory* factory;
    } cases[] = {{"Browser", browser},
                 {"Browser::/work/top", browser},
                 {"Schematic Viewer::/work/top/INTERFACE", viewer},
                 {"x::Schematic Viewer", viewer},
                 {"object factory::Schematic Viewer", viewer},
                 {"Corbel Interface", nullptr},
                 {"", nullptr}};
    for (const auto& c : cases) {
        // Streams the text so that a failure shows which row it was.
        EXPECT_EQ(manager->FindFactory(c.text), c.factory) << c.text;
    }
}

TEST_F(DalManagerTest, AnUnregisteredFactoryIsShutDownAndItsNameIsFreeAgain) {
    auto* viewer = new RecordingFactory("Schematic Viewer");
    ASSERT_TRUE(manager->RegisterFactory(viewer));
    // Has the registered factory's name but another address. Unregistering compares the object
    // too; by name alone this call would shut down viewer.
    RecordingFactory stranger("Schematic Viewer");
    EXPECT_FALSE(manager->UnregisterFactory(&stranger)) << "only the registered factory of that name";
    EXPECT_FALSE(manager->UnregisterFactory(nullptr));
    Heard();

    // The factory is told to shut down as it leaves, and its name is given up, so the registration
    // at the end is not refused as a duplicate.
    EXPECT_TRUE(manager->UnregisterFactory(viewer));
    EXPECT_EQ(Heard(), QStringList({"shutdown object factory::Schematic Viewer"}));
    EXPECT_EQ(manager->FindFactory("Schematic Viewer"), nullptr);
    EXPECT_TRUE(manager->RegisterFactory(new RecordingFactory("Schematic Viewer")));
}

TEST_F(DalManagerTest, SelectMessagesKeepTheSelectionEvenWithTheBroadcastOff) {
    FakeContent view("/work/top/INTERFACE", FakeContent::View);
    FakeContent a("/work/top/INTERFACE/a", FakeContent::Instance, &view);
    FakeContent b("/work/top/INTERFACE/b", FakeContent::Instance, &view);
    AddTool("Browser", "/work/top");
    Heard();

    TDalMessage first("root", DalMsgSelect);
    first.AddObject(&a);
    first.SendTo("*");
    TDalMessage added("root", DalMsgSelect);
    added.AddObject(&b);
    // Payload 0 set to 1 adds to the selection instead of replacing it: {a} becomes {a, b}. The
    // later message without the payload leaves just {b}.
    added.SetPayload(0, 1);
    added.SendTo("*");
    ASSERT_EQ(manager->GetSelection().GetSize(), 2);

    manager->SetSelectionBroadcast(false);
    Heard();
    TDalMessage replaced("root", DalMsgSelect);
    replaced.AddObject(&b);
    // With the broadcast off the manager still updates its own selection, then answers 0 without
    // asking a tool. The Browser would have answered 1.
    EXPECT_EQ(replaced.SendTo("*"), 0);
    EXPECT_TRUE(Heard().isEmpty());
    ASSERT_EQ(manager->GetSelection().GetSize(), 1);
    EXPECT_EQ(manager->GetSelection().GetAt(0), &b);

    TDalMessage cleared("", DalMsgClearSelection);
    // Clearing follows the same path: the stored selection is emptied although no tool is told.
    EXPECT_EQ(cleared.SendTo("*"), 0);
    EXPECT_EQ(manager->GetSelection().GetSize(), 0);
}

TEST_F(DalManagerTest, ExplicitReceiverGetsTheMessageAlone) {
    AddTool("Browser", "/work/top", false, 0);
    RecordingTool* viewer = AddTool("Schematic Viewer", "/work/top", false, 2);
    Heard();
    TDalMessage message("root", DalMsgHighlightPath);
    // An explicit receiver outranks the destination. The text below names the Browser, which would
    // answer 0, but the viewer gets the message and its 2 comes back.
    message.SetReceiver(viewer);
    EXPECT_EQ(message.SendTo("Browser::/work/top"), 2);
    EXPECT_EQ(Heard(), QStringList({"Schematic Viewer::/work/top:7"}));
}

TEST_F(DalManagerTest, APostedMessageWhoseReceiverEndedBeforeDeliveryReachesNobody) {
    RecordingTool* viewer = AddTool("Schematic Viewer", "/work/top");
    TDalMessage message("root", DalMsgHighlightPath);
    message.SetReceiver(viewer);
    EXPECT_EQ(message.PostTo("Schematic Viewer::/work/top"), TDalMessage::Queued);
    // Deletes the tool that the queued message still has as its receiver. ProcessQueue has to
    // notice this before calling it; the message is then used up unheard and the queue ends empty.
    manager->UnregisterTool(viewer);
    Heard();
    manager->ProcessQueue();
    EXPECT_TRUE(Heard().isEmpty());
    EXPECT_EQ(manager->GetQueueSize(), 0);
}

TEST_F(DalManagerTest, AReceiverThatUnregistersAnotherToolDuringABroadcastDoesNotReachIt) {
    RecordingTool* first = AddTool("A", "/x");
    RecordingTool* victim = AddTool("B", "/y");
    // Runs inside the broadcast, after A's line is written and before B's turn. A broadcast that
    // walked a list of pointers taken at the start would call the deleted B, so each receiver has
    // to be checked again when its turn comes.
    first->onMessage = [this, victim](TDalMessage&) { manager->UnregisterTool(victim); };
    Heard();
    TDalMessage message("root", DalMsgDesignChanged);
    message.SendTo("*");
    EXPECT_EQ(Heard(), QStringList({"A::/x:12", "unregister B::/y", "deleted B::/y"}));
}

TEST_F(DalManagerTest, OpenFileAsksTheFactoriesWithSlashesAndReusesTheToolOfTheFile) {
    manager->RegisterFactory(new RecordingFactory("Browser"));
    manager->RegisterFactory(new RecordingFactory("HDL Text", ".vhd"));
    Heard();

    // Backslashes become slashes before anything else happens, so factories and tool names see one
    // spelling of a path. Both factories are asked, and the one made with ".vhd" supplies the
    // tool.
    TDalToolBase* tool = manager->OpenFile("C:\\work\\src\\top.vhd");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Heard(), QStringList({"object factory::Browser:3:C:/work/src/top.vhd",
                                    "object factory::HDL Text:3:C:/work/src/top.vhd"}));
    EXPECT_EQ(tool->GetName(), "HDL Text::C:/work/src/top.vhd");
    EXPECT_EQ(tool->GetNameField(), "top.vhd");
    EXPECT_EQ(manager->FindTool("HDL Text::C:/work/src/top.vhd"), tool);

    // The slash spelling leads to the same tool name, so the open tool is returned and no second
    // one is made.
    EXPECT_EQ(manager->OpenFile("C:/work/src/top.vhd"), tool);
    EXPECT_EQ(manager->OpenFile("/work/notes.txt"), nullptr) << "no factory claims it";
    manager->Lock();
    // The lock comes before the lookup: even a file that is already open gives null.
    EXPECT_EQ(manager->OpenFile("C:/work/src/top.vhd"), nullptr);
}

TEST_F(DalManagerTest, CreateToolFindsOrMakesAndRefusesWhenLockedOrWhenTheToolRefuses) {
    auto* factory = new RecordingFactory("Browser");
    manager->RegisterFactory(factory);
    FakeContent root("/work", FakeContent::LibrarySet);

    // A plain tool cannot show itself: the registry keeps it but answers NULL.
    EXPECT_EQ(manager->CreateTool(&root, "Browser", false, true, 0, 0), nullptr);
    // CreateTool answers null in every call of this test, whether or not a tool was made. FindTool
    // and the chain are what tell the cases apart.
    TDalToolBase* made = manager->FindTool("Browser::/work");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(manager->CreateTool(&root, "Browser", false, false, 0, 0), nullptr);
    EXPECT_EQ(made->GetNextInChain(), nullptr) << "found, not made again";
    // The third argument asks for a new instance even though the name is taken. The new tool is
    // registered as a chained one, because an unchained registration would be refused.
    manager->CreateTool(&root, "Browser", true, false, 0, 0);
    EXPECT_NE(made->GetNextInChain(), nullptr) << "a new instance joins the chain";

    EXPECT_EQ(manager->CreateTool(&root, "Nothing", false, false, 0, 0), nullptr);
    // Makes the factory's next tool refuse its registration. Such a tool must leave no entry
    // behind, which the FindTool below checks.
    factory->toolRegisterAnswer = 2;
    FakeContent other("/lib", FakeContent::LibrarySet);
    EXPECT_EQ(manager->CreateTool(&other, "Browser", false, false, 0, 0), nullptr);
    EXPECT_EQ(manager->FindTool("Browser::/lib"), nullptr);
    manager->Lock();
    EXPECT_EQ(manager->CreateTool(&root, "Browser", true, false, 0, 0), nullptr);
}

// An API with a fixed availability that writes its release and its deletion to the journal as
// different lines, so a test can tell a returned hold from the end of the object.
class CountingApi : public TDalApi {
public:
    CountingApi(const QString& name, bool available) : TDalApi(name), m_available(available) {}
    ~CountingApi() override { Journal().append("deleted " + GetNameField()); }
    bool IsAvailable() override { return m_available; }
    bool Release() override {
        Journal().append("released " + GetNameField());
        return true;
    }

private:
    bool m_available;
};

TEST_F(DalManagerTest, ApisReplaceTheirNamesakeAndAreHeldOnlyWhenAvailable) {
    auto* first = new CountingApi("API Database", true);
    EXPECT_TRUE(manager->RegisterApi(first));
    // Registering the same object again succeeds and must not treat it as its own namesake to be
    // replaced.
    EXPECT_TRUE(manager->RegisterApi(first));
    // Lives on the stack, and the manager deletes the APIs it holds, so this registration has to
    // be refused.
    CountingApi unnamed("", true);
    EXPECT_FALSE(manager->RegisterApi(&unnamed));
    EXPECT_FALSE(manager->RegisterApi(nullptr));
    auto* second = new CountingApi("API Database", true);
    EXPECT_TRUE(manager->RegisterApi(second));
    EXPECT_EQ(manager->FindApi("API Database"), second);
    manager->RegisterApi(new CountingApi("API Constraint", false));
    Heard();
    {
        TDalApiRef database("API Database");
        TDalApiRef constraint("API Constraint");
        EXPECT_EQ(database.Get(), second);
        EXPECT_FALSE(constraint);
    }
    EXPECT_EQ(Heard(), QStringList({"released API Database"}));
}

TEST_F(DalManagerTest, TheEndUnregistersToolsThenShutsFactoriesThenApis) {
    AddTool("Browser", "/work/top");
    manager->RegisterFactory(new RecordingFactory("HDL Text"));
    manager->RegisterApi(new CountingApi("API Crossprobe", true));
    Heard();
    manager.reset();
    // Tools go first, while the factories and APIs they may use still exist; then the factories
    // are shut down, and the APIs are deleted last.
    EXPECT_EQ(Heard(), QStringList({"unregister Browser::/work/top", "deleted Browser::/work/top",
                                    "shutdown object factory::HDL Text", "deleted API Crossprobe"}));
    TDalMessage message("root", DalMsgDesignChanged);
    // Sending after the manager's end is allowed: it answers 1 and leaves the destination list
    // untouched.
    EXPECT_EQ(message.SendTo("*"), 1);
    EXPECT_TRUE(message.GetDestinations().isEmpty());
}

} // namespace
