/*
 * Checks how window state passes between text, profile entries and a live window. Placement text
 * is made from and applied to a plain QWidget, while the split and the document list go through
 * TWindowOptions and show their effect in the fixture's host. The split and document tests store a
 * value first and then load it back, so both the stored form and the result are pinned. Bad input
 * must leave the earlier state as it was.
 */
#include "app/registry/AppProfile.h"
#include "option_fixture.h"
#include "options/TWindowOptions.h"
#include "recording_window_host.h"

namespace {

class WindowOptionsTest : public OptionTest {
protected:
    RecordingWindowHost m_host;
};

TEST_F(WindowOptionsTest, PlacementText) {
    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    // The last four numbers are edges, not a size: left 10 plus width 300 gives 310, and top 20
    // plus height 200 gives 220.
    EXPECT_EQ(GetWindowPlacementText(&window, false), QStringLiteral("0,1,-1,-1,-1,-1,10,20,310,220"));
    // Nine numbers instead of ten: the text is refused whole, and the geometry stays.
    EXPECT_FALSE(ApplyWindowPlacementText(&window, QStringLiteral("0,1,-1,-1,-1,-1,1,2,3"), false));
    EXPECT_EQ(window.geometry(), QRect(10, 20, 300, 200));
    EXPECT_TRUE(ApplyWindowPlacementText(&window, QStringLiteral("0,2,-1,-1,-1,-1,1,2,101,52"), false));
    EXPECT_EQ(window.geometry(), QRect(1, 2, 100, 50));
    EXPECT_FALSE(window.isMinimized()) << "the main window never comes back minimized";

    // Numbers that give no window on any screen are refused, not computed with.
    for (const char* text :
         {"0,1,-1,-1,-1,-1,-2147483648,0,2147483647,10", "0,1,-1,-1,-1,-1,0,0,10,-2147483648",
          "0,1,-1,-1,-1,-1,50,50,10,10", "0,1,-1,-1,-1,-1,1,2,99999999,52"}) {
        // In the first text, right minus left exceeds a 32-bit int; in the third, the right edge
        // 10 lies left of 50.
        SCOPED_TRACE(text);
        EXPECT_FALSE(ApplyWindowPlacementText(&window, QString::fromLatin1(text), false));
        EXPECT_EQ(window.geometry(), QRect(1, 2, 100, 50));
    }
}

TEST_F(WindowOptionsTest, SplitPercentageLimits) {
    struct Case {
        const char* stored;
        float applied;
    };
    // A share far out of range is taken as too large or too small, not
    // converted to an integer it does not fit.
    for (const Case& c : {Case{"97.000000", 76.0f}, Case{"0.500000", 20.0f}, Case{"40.000000", 40.0f},
                          Case{"1e30", 76.0f}, Case{"-0.5", 20.0f}, Case{"3e9", 76.0f}}) {
        SCOPED_TRACE(c.stored);
        // 55 differs from every expected result, so a load that changes nothing fails here.
        m_host.m_split = 55.0f;
        WriteProfileString(QStringLiteral("WindowState"), QStringLiteral("CommandLinePercentage"),
                           QString::fromLatin1(c.stored));
        TWindowOptions window;
        EXPECT_TRUE(window.LoadCommandLinePercentage(QString()));
        EXPECT_FLOAT_EQ(m_host.m_split, c.applied);
    }
    for (const char* stored : {"0.000000", "nan", "inf", "many"}) {
        SCOPED_TRACE(stored);
        m_host.m_split = 55.0f;
        WriteProfileString(QStringLiteral("WindowState"), QStringLiteral("CommandLinePercentage"),
                           QString::fromLatin1(stored));
        TWindowOptions window;
        // Still true, although no split is applied.
        EXPECT_TRUE(window.LoadCommandLinePercentage(QString()));
        EXPECT_FLOAT_EQ(m_host.m_split, 55.0f) << "0 or no number leaves the split alone";
    }
}

TEST_F(WindowOptionsTest, DocumentsInOrderAndNoneWithSaveWinOff) {
    const QString file = Scratch(QStringLiteral("docs.hvp"));
    for (int i = 0; i < 5; ++i)
        m_host.AddDocument(Scratch(QStringLiteral("d%1.v").arg(i)));
    // The document without a name is not counted: six are added, five are stored, numbered from 0
    // to 4.
    m_host.AddDocument(QString());
    TWindowOptions window;
    window.SaveOpenDocuments(file);
    EXPECT_EQ(
        ReadProfileText(QStringLiteral("WindowState"), QStringLiteral("Open Documents"), QString(), file),
        QStringLiteral("0x00000005"));
    EXPECT_EQ(
        ReadProfileText(QStringLiteral("WindowState"), QStringLiteral("Document Name-4"), QString(), file),
        Scratch(QStringLiteral("d4.v")));
    window.RestoreOpenDocuments(file);
    ASSERT_EQ(m_host.Opened().size(), 5);
    EXPECT_EQ(m_host.Opened().last(), Scratch(QStringLiteral("d4.v")));

    // The file still holds the count 5, so the zero below shows that saving overwrites it rather
    // than skipping the write.
    window.m_saveWin = false;
    window.SaveOpenDocuments(file);
    EXPECT_EQ(
        ReadProfileText(QStringLiteral("WindowState"), QStringLiteral("Open Documents"), QString(), file),
        QStringLiteral("0x00000000"));
    window.SaveGlobal(false, QString());
    EXPECT_TRUE(GetProfileString(QStringLiteral("WindowState"), QStringLiteral("WindowPos")).isNull());
    EXPECT_EQ(GetProfileString(QStringLiteral("WindowState"), QStringLiteral("SaveWin")),
              QStringLiteral("0x00000000"));
}

} // namespace
