/*
 * Calls the selection callbacks the way the engine does, through the slots of
 * zorovure::Callbacks() and with the engine's own tables, lists and arrays. FakeDesign turns
 * engine objects into contents, and the Tcl command test_gui_select builds an object table from
 * paths and passes it to the select slot. The callbacks turn that into messages, which the manager
 * delivers to tools and keeps as its selection. This needs the design installed, the callbacks
 * registered and a manager alive before a slot is called; the fixture sees to all three.
 */
#include "../docview/test_host.h"
#include "app/toolframe/EngineSelectionCallbacks.h"
#include "app/toolframe/TDalContentProvider.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "engine/core/callback_slots.h"
#include "fake_tools.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>
#include <tcl.h>

using namespace toolframe_test;

namespace {

// Design objects by name; the engine objects are the contents themselves.
class FakeDesign : public TDalContentProvider {
public:
    // Takes the provider's place and remembers the one before it, which the destructor puts back.
    // A view has to be added before its members, because Add looks it up by path and would
    // otherwise store null.
    FakeDesign() : m_previous(TDalContentProvider::Install(this)) {
        Add("/work/a/rtl", FakeContent::View, nullptr);
        Add("/work/a/rtl/u1", FakeContent::Instance, "/work/a/rtl");
        Add("/work/a/rtl/u2", FakeContent::Instance, "/work/a/rtl");
        Add("/work/b/rtl", FakeContent::View, nullptr);
        Add("/work/b/rtl/n1", FakeContent::Net, "/work/b/rtl");
        Add("/work/b/rtl/u3", FakeContent::Instance, "/work/b/rtl");
    }
    ~FakeDesign() override { TDalContentProvider::Install(m_previous); }

    // Compares addresses and does not read through the pointer, so an object that is not from this
    // design gives null. The kind and the list play no part.
    TDalContentBase* CreateContent(int, void* object, lsList) override {
        for (const auto& content : m_contents) {
            if (content.get() == object) {
                return content.get();
            }
        }
        return nullptr;
    }
    // The path of this root, "/work", is what ends the names "Browser::/work" and "Browser
    // Control::/work" in the tests.
    TDalContentBase* GetRootContent() override { return &m_root; }
    // An unknown path gives null.
    FakeContent* Find(const QString& path) const { return m_byPath.value(path); }

private:
    void Add(const QString& path, FakeContent::Kind kind, const char* view) {
        // Each content has its own allocation, so the raw pointers in m_byPath stay valid when the
        // vector grows and moves its owners. The kind number also serves as the engine's kind
        // code.
        m_contents.push_back(std::make_unique<FakeContent>(path, kind, view != nullptr ? Find(view) : nullptr,
                                                           static_cast<int>(kind)));
        m_byPath.insert(path, m_contents.back().get());
    }

    TDalContentProvider* m_previous;
    FakeContent m_root{"/work", FakeContent::LibrarySet};
    std::vector<std::unique_ptr<FakeContent>> m_contents;
    QHash<QString, FakeContent*> m_byPath;
};

// The Tcl command is registered without client data and finds the design here. The pointer is set
// in SetUp and is null between tests.
FakeDesign* g_design = nullptr;

// test_gui_select add showBrowser openSchematic hdlSource corbel path ...: builds
// the engine's object table and calls the select callback the engine holds.
int TestGuiSelect(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // The command name and five flags make six words. Paths are optional, and leaving them out
    // gives an empty table.
    if (objc < 6) {
        Tcl_SetObjResult(interp, Tcl_NewStringObj("wrong # args", -1));
        return TCL_ERROR;
    }
    int flags[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        Tcl_GetIntFromObj(interp, objv[i + 1], &flags[i]);
    }
    st_table* table = st_init_table(st_ptrcmp, st_ptrhash);
    for (int i = 6; i < objc; ++i) {
        FakeContent* content = g_design->Find(QString::fromUtf8(Tcl_GetString(objv[i])));
        // A path the design does not know is skipped without an error, so a misspelt one just
        // makes the table smaller.
        if (content != nullptr) {
            // The key is the object's address and the value is its kind code, an integer stored in
            // the pointer-sized slot.
            st_insert(table, reinterpret_cast<char*>(content),
                      reinterpret_cast<char*>(static_cast<std::intptr_t>(content->GetKindCode())));
        }
    }
    zorovure::Callbacks().select(table, flags[0], flags[1], flags[2], flags[3], flags[4]);
    // Frees the table alone; the contents in it belong to the design.
    st_free_table(table);
    return TCL_OK;
}

// Members are destroyed in reverse order: the manager with its tools and selection first, then the
// host, then the design whose contents they point to.
class EngineSelectionCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        g_design = &design;
        // Fills the slots that the tests call through zorovure::Callbacks().
        RegisterEngineSelectionCallbacks();
        interp = Tcl_CreateInterp();
        Tcl_CreateObjCommand(interp, "test_gui_select", TestGuiSelect, nullptr, nullptr);
    }
    void TearDown() override {
        // The command goes with its interpreter, so it cannot run once g_design is null.
        Tcl_DeleteInterp(interp);
        g_design = nullptr;
    }
    int Eval(const char* script) { return Tcl_Eval(interp, script); }

    FakeDesign design;
    docview_test::TestHost host;
    TDalManager manager;
    Tcl_Interp* interp = nullptr;
};

TEST_F(EngineSelectionCallbacksTest, TwoViewsGiveTwoSelectMessagesAndTheSelectionOfTheSecond) {
    QStringList senders;
    QList<int> counts;
    auto* listener = new RecordingTool("Browser", "/work");
    listener->onMessage = [&](TDalMessage& message) {
        senders.append(message.GetSenderName());
        // Read during delivery, while the message is certain to exist; the test then compares the
        // collected counts.
        counts.append(message.GetObjects().GetSize());
    };
    manager.RegisterTool(listener, false);

    // The paths alternate between two views and are sorted by view: u1 and u2 of "/work/a/rtl"
    // make the first message, n1 and u3 of "/work/b/rtl" the second. The add flag is 0, so the
    // second message replaces the first one's selection.
    ASSERT_EQ(Eval("test_gui_select 0 0 0 0 0 /work/a/rtl/u1 /work/b/rtl/n1 /work/a/rtl/u2 /work/b/rtl/u3"),
              TCL_OK);

    EXPECT_EQ(Journal(), QStringList({"Browser::/work:5", "Browser::/work:5"}));
    EXPECT_EQ(senders, QStringList({"Browser Control::/work", "Browser Control::/work"}));
    EXPECT_EQ(counts, QList<int>({2, 2})) << "each group without its view";
    const TDalContentArray<>& selection = manager.GetSelection();
    ASSERT_EQ(selection.GetSize(), 2);
    EXPECT_EQ(selection.GetAt(0), design.Find("/work/b/rtl/n1"));
    EXPECT_EQ(selection.GetAt(1), design.Find("/work/b/rtl/u3"));
}

TEST_F(EngineSelectionCallbacksTest, WithTheAddFlagTheGroupsAccumulate) {
    // Two views again give two messages, but the first flag makes them add up. With 0 just u3
    // would remain, a size of 1.
    ASSERT_EQ(Eval("test_gui_select 1 0 0 0 0 /work/a/rtl/u1 /work/b/rtl/u3"), TCL_OK);
    EXPECT_EQ(manager.GetSelection().GetSize(), 2);
}

TEST_F(EngineSelectionCallbacksTest, AnEmptyTableDoesNothingEvenWithTheBrowserFlag) {
    manager.RegisterFactory(new RecordingFactory("Browser"));
    // Drops the line the factory wrote when it was registered.
    Journal().clear();
    ASSERT_EQ(Eval("test_gui_select 0 1 1 1 1"), TCL_OK);
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_EQ(manager.FindTool("Browser::/work"), nullptr);
}

TEST_F(EngineSelectionCallbacksTest, AMissingCrossProbeFactoryEndsTheSelectEarly) {
    auto* listener = new RecordingTool("Browser", "/work");
    manager.RegisterTool(listener, false);
    ASSERT_EQ(Eval("test_gui_select 0 0 0 1 0 /work/a/rtl/u1"), TCL_OK);
    // The fourth flag asks for the source, which needs the "HDL Text" factory. Without it the
    // callback stops before the select message, so even the Browser tool hears nothing.
    EXPECT_TRUE(Journal().isEmpty());

    manager.RegisterFactory(new RecordingFactory("HDL Text"));
    Journal().clear();
    ASSERT_EQ(Eval("test_gui_select 0 0 0 1 0 /work/a/rtl/u1"), TCL_OK);
    // The order matters: the factory is asked first and the tools are told of the selection
    // afterwards.
    EXPECT_EQ(Journal(), QStringList({"object factory::HDL Text:200:", "Browser::/work:5"}));
}

TEST_F(EngineSelectionCallbacksTest, TheBrowserAndSchematicsOpenWhenAskedAndMissing) {
    manager.RegisterFactory(new RecordingFactory("Browser"));
    manager.RegisterFactory(new RecordingFactory("Schematic Viewer"));
    // One browser opens for the root and one schematic for each view touched: u1 leads to
    // "/work/a/rtl" and u3 to "/work/b/rtl".
    ASSERT_EQ(Eval("test_gui_select 0 1 1 0 0 /work/a/rtl/u1 /work/b/rtl/u3"), TCL_OK);
    EXPECT_NE(manager.FindTool("Browser::/work"), nullptr);
    EXPECT_NE(manager.FindTool("Schematic Viewer::/work/a/rtl"), nullptr);
    EXPECT_NE(manager.FindTool("Schematic Viewer::/work/b/rtl"), nullptr);
}

TEST_F(EngineSelectionCallbacksTest, GetSelectionAppendsTheObjectsOfAKindOrAll) {
    TDalMessage select("root", DalMsgSelect);
    select.AddObject(design.Find("/work/a/rtl/u1"));
    select.AddObject(design.Find("/work/b/rtl/n1"));
    // No tool is registered, yet the manager keeps the selection, which is where get_selection
    // takes its objects from.
    select.SendTo("*");

    lsList list = lsCreate();
    zorovure::Callbacks().get_selection(&list, FakeContent::Instance);
    EXPECT_EQ(lsLength(list), 1);
    zorovure::Callbacks().get_selection(&list, FakeContent::Pin);
    EXPECT_EQ(lsLength(list), 1) << "no selected object of that kind";
    // A kind of -1 takes every selected object. The slot appends without clearing the list or
    // looking for repeats, so the 1 already there plus 2 makes 3, with u1 in it twice.
    zorovure::Callbacks().get_selection(&list, -1);
    EXPECT_EQ(lsLength(list), 3);
    // The null function leaves the listed objects alone; the design still owns them.
    lsDestroy(list, nullptr);
}

TEST_F(EngineSelectionCallbacksTest, ClearSelectionEmptiesTheSelectionAndTellsEveryTool) {
    manager.RegisterTool(new RecordingTool("Browser", "/work"), false);
    TDalMessage select("root", DalMsgSelect);
    select.AddObject(design.Find("/work/a/rtl/u1"));
    select.SendTo("*");
    // Drops the line of the select message, so the 6 below is the clearing alone.
    Journal().clear();
    zorovure::Callbacks().clear_selection();
    EXPECT_EQ(manager.GetSelection().GetSize(), 0);
    EXPECT_EQ(Journal(), QStringList({"Browser::/work:6"}));
}

TEST_F(EngineSelectionCallbacksTest, EditFilesOpensEachFileAtTheLineAndAnswersTheCount) {
    array_t* names = array_do_alloc(ARRAY_PTR_ELEMENT_SIZE, 4);
    // The 4 reserves room and adds no elements, so the array counts as empty and no file is
    // opened.
    EXPECT_EQ(zorovure::Callbacks().edit_files(names, -1), 0);
    char top[] = "/src/top.vhd";
    char sub[] = "/src/sub.v";
    // The array stores the address, so both buffers have to outlive the calls below.
    array_insert_last_ptr(names, top);
    array_insert_last_ptr(names, sub);
    EXPECT_EQ(zorovure::Callbacks().edit_files(names, 7), 2);
    // A line of -1 is passed on unchanged. The host's record grows with each call, so it ends with
    // four entries in call order.
    EXPECT_EQ(zorovure::Callbacks().edit_files(names, -1), 2);
    EXPECT_EQ(host.opened,
              QStringList({"/src/top.vhd@7", "/src/sub.v@7", "/src/top.vhd@-1", "/src/sub.v@-1"}));
    array_free(names);
}

} // namespace
