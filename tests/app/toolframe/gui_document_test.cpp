/*
 * Checks the document base class of the tool windows: closing without a tool, sorting the
 * selection by kind, and handing out the first path. The selection tests use a document that
 * returns a list set by the test.
 */
#include "app/toolframe/TDalManager.h"
#include "window_tools.h"

#include <gtest/gtest.h>

using namespace toolframe_test;

namespace {

TEST(GuiDocument, WithoutAToolClosesWithoutTouchingTheRegistry) {
    TDalManager manager;
    auto* other = new RecordingTool("Browser", "/work/top");
    manager.RegisterTool(other, false);
    auto* document = new TGuiDocument;
    document->OnCloseDocument();
    // Runs the pending deletions, so the lookup below happens after the document's teardown too.
    docview_test::TestHost::FlushDeletes();
    EXPECT_EQ(manager.FindTool("Browser::/work/top"), other);
}

TEST(GuiDocument, KindQueriesFilterTheSelectionInOrderAndAppend) {
    FakeContent view("/work/top/INTERFACE", FakeContent::View);
    FakeContent u1("/work/top/INTERFACE/u1", FakeContent::Instance, &view);
    FakeContent net("/work/top/INTERFACE/n1", FakeContent::Net, &view);
    FakeContent u2("/work/top/INTERFACE/u2", FakeContent::Instance, &view);
    ToolDocument document;
    document.selected = {&view, &u1, &net, &u2};

    // The net is left out and the rest keep their selection order. The second query adds to the
    // same array, so its size goes from 3 to 4.
    TDalContentArray<> both;
    document.GetSelectedInstancesAndViews(both);
    ASSERT_EQ(both.GetSize(), 3);
    EXPECT_EQ(both.GetAt(0), &view);
    EXPECT_EQ(both.GetAt(1), &u1);
    EXPECT_EQ(both.GetAt(2), &u2);
    document.GetSelectedNets(both);
    EXPECT_EQ(both.GetSize(), 4) << "the caller's array is appended to";

    TGuiDocument base;
    TDalContentArray<> none;
    base.GetSelectedInstances(none);
    base.GetSelectedViews(none);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(GuiDocument, OnlyTheFirstDocumentNamedGetsTheFirstPath) {
    // The first path is shared by all documents, so one named in an earlier test would otherwise
    // have taken it.
    TGuiDocument::ResetFirstPath();
    TGuiDocument first;
    TGuiDocument second;
    first.SetPathName("/work/a.vhd");
    second.SetPathName("/work/b.vhd");
    second.SetPathName("/work/c.vhd");
    EXPECT_EQ(first.GetFirstPath(), "/work/a.vhd");
    EXPECT_TRUE(second.GetFirstPath().isEmpty());
    EXPECT_TRUE(second.OnOpenDocument("/missing/file"));
}

} // namespace
