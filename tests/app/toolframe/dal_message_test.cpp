/*
 * Checks a message on its own: what sending and posting answer when the manager or the destination
 * is absent, what a clone keeps, which elements the typed setters accept and how destination
 * prefixes match. One test makes a local manager, which is the global one for as long as it lives;
 * the others work on the message's own state.
 */
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "fake_tools.h"

#include <gtest/gtest.h>

using namespace toolframe_test;

namespace {

TEST(DalMessage, WithoutAManagerSendingAnswersOneAndPostingStillAddsTheDestination) {
    // The answers below hold just while no manager exists, so one left over from another test must
    // stop this one here.
    ASSERT_EQ(GetDalManager(), nullptr);
    TDalMessage sent("root", 12);
    // SendTo looks for the manager before it stores the destination, PostTo after, so just the
    // posted message keeps its "*".
    EXPECT_EQ(sent.SendTo("*"), 1);
    EXPECT_TRUE(sent.GetDestinations().isEmpty());
    TDalMessage posted("root", 12);
    EXPECT_EQ(posted.PostTo("*"), 1);
    EXPECT_EQ(posted.GetDestinations(), QStringList({"*"}));
}

TEST(DalMessage, WithoutADestinationSendingAndPostingAnswerTwo) {
    TDalManager manager;
    TDalMessage message("root", 12);
    // The 2 sets a missing destination apart from the 1 of a missing manager.
    EXPECT_EQ(message.Send(), 2);
    EXPECT_EQ(message.Post(), 2);
    EXPECT_EQ(manager.GetQueueSize(), 0);
}

// Unrelated to TDalContentBase, but with a virtual function and so a run-time type that a filter
// can test.
class NotContent {
public:
    virtual ~NotContent() = default;
};

class MixedObject : public NotContent {};

TEST(DalMessage, ACopyDropsEmptyNamesNonContentsAndLocationsAndStartsWithResultOne) {
    FakeContent content("/work/top", FakeContent::View);
    TGuiHdlTextInfo location("top.vhd", 3);
    TDalMessage message("Browser::/work/top", 5);
    message.SetNames({"", "a", ""});
    message.AddObject(&content);
    message.AddHdlTextInfo(&location);
    message.SetResult(5);
    message.SetPayload(0, 1);
    message.SetForced(true);
    message.SetToFactories(true);
    message.SetText("text");
    message.AddDestination("*");

    // Names {"", "a", ""} shrink to {"a"}, the result 5 starts over at 1 and the location is left
    // behind. The rest, including the content pointer, carries over.
    const auto copy = message.Clone();
    EXPECT_EQ(copy->GetNames(), QStringList({"a"}));
    EXPECT_EQ(copy->GetResult(), 1);
    EXPECT_EQ(copy->GetObjects().GetSize(), 1);
    EXPECT_EQ(copy->GetHdlTextInfos().GetSize(), 0);
    EXPECT_EQ(copy->GetPayload(0), 1);
    EXPECT_TRUE(copy->IsForced());
    EXPECT_TRUE(copy->IsToFactories());
    EXPECT_EQ(copy->GetText(), "text");
    EXPECT_EQ(copy->GetSenderName(), "Browser::/work/top");
    EXPECT_EQ(copy->GetDestinations(), QStringList({"*"}));
}

TEST(DalMessage, SetObjectsAndSetHdlTextInfosKeepOnlyElementsOfTheirClass) {
    MixedObject other;
    FakeContent content("/work/top", FakeContent::View);
    TTypedObArray<TDalContentBase> contents;
    contents.Add(&content);
    // A null element is dropped like one of a foreign class: two go in, one is kept.
    contents.Add(nullptr);
    TTypedObArray<NotContent> others;
    others.Add(&other);

    TDalMessage message("root", 5);
    message.SetObjects(contents);
    EXPECT_EQ(message.GetObjects().GetSize(), 1);
    // Setting replaces the old list even when nothing passes the filter, so the count falls from 1
    // to 0.
    message.SetObjects(others);
    EXPECT_EQ(message.GetObjects().GetSize(), 0);

    TGuiHdlTextInfo location("top.vhd", 3, 5);
    TTypedObArray<TGuiHdlTextInfo> locations;
    locations.Add(&location);
    message.SetHdlTextInfos(locations);
    EXPECT_EQ(message.GetHdlTextInfos().GetSize(), 1);
}

TEST(DalMessage, DestinationPrefixesAreCaseSensitiveAndEmptyMatchesAll) {
    TDalMessage message("*", 12);
    message.AddDestination("Schematic");
    // The destination has to be the beginning of the given name, not the other way round.
    EXPECT_TRUE(message.HasDestinationPrefixOf("Schematic Viewer::/work/top"));
    EXPECT_FALSE(message.HasDestinationPrefixOf("schematic Viewer::/work/top"));
    EXPECT_FALSE(message.HasDestinationPrefixOf("*"));
    message.AddDestination("");
    EXPECT_TRUE(message.HasDestinationPrefixOf("anything"));
}

} // namespace
