// "Trace to HDL Source" on objects that no source line made: nothing opens,
// and the transcript tells the designer so instead of staying silent.

#include "HdlTextFixture.h"
#include "app/toolframe/TDalContentArray.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentView.h"
#include "design/crossprobe/TCPMAPI.h"
#include "design/crossprobe/TGuiHdlFactory.h"

namespace {

// Returns the factory's answer; the tests here expect 2, since none of their objects has a source
// line.
int TraceObjects(const QList<TDalContentBase*>& contents) {
    TDalMessage message(QStringLiteral("Test::trace"), DalMsgShowHdlSource);
    for (TDalContentBase* content : contents)
        message.AddObject(content);
    message.SetToFactories(true);
    return GetDalManager()->FindFactory(TGuiHdlFactory::kName)->ReceiveMessage(message);
}

// The nets of the view that no source line is recorded for.
QList<TDalContentNet*> NetsWithoutSource(const TDalContentView& view) {
    TDalContentArray<TDalContentNet> nets;
    view.GetNets(nets, nullptr, true);
    TCPMAPI crossProbe;
    QList<TDalContentNet*> found;
    for (TDalContentNet* net : nets) {
        // The nets are asked about one at a time, because a joint answer would not tell which net
        // a location belongs to.
        TDalContentArray<> one;
        one.Add(net);
        QList<TGuiHdlTextInfo> locations;
        // A failed lookup and an empty list count the same: no source line is known.
        if (!crossProbe.GetHdlTextInfos(one, locations) || locations.isEmpty())
            found.append(net);
    }
    return found;
}

} // namespace

TEST_F(HdlTextTest, ANetOfTheMappedNetlistWithoutSourceIsNamedInTheTranscript) {
    ReadDemo();
    QString answer = Eval(QStringLiteral("load_library ice40"));
    // Flattening and mapping to the target library create nets that no line of the source
    // declared, which is what this test needs.
    answer = Eval(QStringLiteral("optimize -target ice40 -macro -auto -effort quick -hierarchy flatten"));
    // The view is fetched after the optimization, so that the nets come from the mapped result.
    TDalContentView* mapped = GetPresentDesignContent();
    ASSERT_NE(mapped, nullptr) << answer.toStdString();
    SendDesignChanged();
    const QList<TDalContentNet*> nets = NetsWithoutSource(*mapped);
    // Without such a net the test would have nothing to trace, and first() below needs a list that
    // is not empty.
    ASSERT_FALSE(nets.isEmpty()) << "the mapper's own nets";
    EXPECT_EQ(TraceObjects({nets.first()}), 2);
    EXPECT_TRUE(HdlViews().isEmpty());
    // The transcript must name the object by its path, so the designer knows which one is meant.
    const QString said = QStringLiteral("Info: no HDL source is recorded for ") + nets.first()->GetPath(true);
    EXPECT_TRUE(Transcript().contains(said)) << said.toStdString() << "\n"
                                             << Transcript().join('\n').toStdString();
}

TEST_F(HdlTextTest, ALibraryHasNoSourceAndTheTranscriptSaysSo) {
    ReadDemo();
    TDalContentBase* work = GetRootContent()->FindLibrary("work");
    EXPECT_EQ(TraceObjects({work}), 2);
    EXPECT_TRUE(
        Transcript().contains(QStringLiteral("Info: no HDL source is recorded for ") + work->GetPath(true)))
        << Transcript().join('\n').toStdString();
    // The answer alone cannot tell the two cases apart, as both give 2. The length of the
    // transcript shows that an empty request adds no line, whereas the library added one.
    const qsizetype before = Transcript().size();
    EXPECT_EQ(TraceObjects({}), 2);
    EXPECT_EQ(Transcript().size(), before) << "nothing asked, nothing said";
}
