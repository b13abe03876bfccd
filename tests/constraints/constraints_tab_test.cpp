// The flow bar's Constraints tab: its pages, the Report page, and the save
// offered when the user leaves the tab after an apply.

#include "ConstraintFixture.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "constraints/api/TConsApi.h"
#include "constraints/pages/TCnsDlgReport.h"
#include "engine/api/constraint_types.h"
#include "flow/base/TSECTabWnd.h"
#include "flow/commands/TReadScript.h"
#include "flow/pages/TG3Optimize.h"
#include "options/TFileLists.h"
#include "options/TGlobalConOptions.h"
#include "options/TInputFile.h"
#include "options/TOptions.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The tests drive the flow bar's Report page as a user would: they type into its file field,
// browse, apply and leave the tab. The fixture switches the bar to its advanced mode and looks the
// page up by type, so a test starts with a page that is known to exist. A recording chooser stands
// in for the file dialogs: answers are queued before the action that opens one, and its requests
// are counted afterwards. Results are read back from the option group, the constraint API, the
// input file list and the generated read script.
class ConstraintsTabTest : public ConstraintTest {
protected:
    void SetUp() override {
        ConstraintTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before the bar is used.
        ASSERT_FALSE(HasFatalFailure());
        bar->ShowMode(true);
        report = FindPage<TCnsDlgReport>();
        ASSERT_NE(report, nullptr);
    }
    // Gives the first page whose cast to the asked type succeeds, or null when the bar has none of
    // that type. SetUp asserts on the result, so the tests use the page without checking again.
    template <class Page> Page* FindPage() const {
        for (const auto& [page, title] : bar->GetConstraintPages())
            if (auto* found = qobject_cast<Page*>(page))
                return found;
        return nullptr;
    }
    TGlobalConOptions& Group() { return Options().GetGlobalConOptions(); }
    QLineEdit* FileField() const {
        return qobject_cast<QLineEdit*>(report->GetControl(TCnsDlgReport::kFileField));
    }
    QString SummaryText() const {
        return qobject_cast<QPlainTextEdit*>(report->GetControl(TCnsDlgReport::kSummary))->toPlainText();
    }

    // Borrowed from the bar's page list in SetUp; the fixture does not delete it.
    TCnsDlgReport* report = nullptr;
    TRecordingFileChooser chooser;
};

TEST_F(ConstraintsTabTest, TheAdvancedBarShowsTheConstraintsTabAfterInput) {
    const QStringList tabs = OuterTabLabels(*bar);
    const qsizetype input = tabs.indexOf(QStringLiteral("Input"));
    // Without this stop a missing tab would give -1, and the next two checks would look at tabs 0
    // and 1. A bar that ends too early is harmless, since value() then answers an empty string and
    // the comparison fails.
    ASSERT_GE(input, 0) << tabs.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(tabs.value(input + 1), QStringLiteral("Constraints"));
    EXPECT_EQ(tabs.value(input + 2), QStringLiteral("Optimize"));
    QStringList titles;
    for (const auto& [page, title] : bar->GetConstraintPages()) {
        titles << title;
        EXPECT_EQ(page->parentWidget(), bar->GetConstraintsTabWindow());
    }
    // The list cannot be empty here, because SetUp has already found the Report page in it.
    EXPECT_EQ(titles.last(), QStringLiteral("Report"));
    bar->ShowMode(false);
    EXPECT_FALSE(OuterTabLabels(*bar).contains(QStringLiteral("Constraints")));
}

TEST_F(ConstraintsTabTest, TheReportPageSumsUpTheConstraintsAndFollowsEveryApply) {
    ReadTreeFixture();
    report->ActivatePage();
    // Shows that the attribute is absent at first, so finding it later proves that the summary was
    // rebuilt.
    EXPECT_FALSE(SummaryText().contains(QStringLiteral("ARRIVAL_TIME")));
    Eval(QStringLiteral("set input2register 12.5"));
    AddPortRecord(*TConsApi::Find()->GetPortTable(), QStringLiteral("en"), "ARRIVAL_TIME", "2");
    // Another page's apply (170) refreshes the shown summary.
    TRecordingPage other;
    // The report is not activated again after this, so only the message sent by the apply can have
    // refreshed it.
    other.ApplyPage();
    const QString summary = SummaryText();
    // Pins the layout as well as the value: a heading of 19 characters and 66 dashes, 85 in all,
    // then a blank line, then the delay as the first entry. The 12.5 comes from the engine
    // variable set above, the unit from the page.
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Global Constraints ") + QString(66, QLatin1Char('-')) +
                                   QStringLiteral("\n\n  Input to register delay: 12.5 ns\n")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("ARRIVAL_TIME"))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QLatin1Char('\r')));
}

TEST_F(ConstraintsTabTest, TheFileFieldComposesThePathTheOptionKeeps) {
    report->ActivatePage();
    struct Case {
        const char* typed;
        const char* composed;
    };
    // Only the separator before the file name is rewritten: C:\work\top keeps its first backslash
    // and gets a slash before top. A bare name gets no folder put in front, and a file in the root
    // keeps its single slash.
    const Case cases[] = {
        {"C:\\work\\top", "C:\\work/top"},
        {"/work/ctr/top.ctr", "/work/ctr/top.ctr"},
        {"top.ctr", "top.ctr"},
        {"/top.ctr", "/top.ctr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileField()->clear();
        // Key clicks raise the signals of a real edit, which setting the text from code would not
        // do in full. The field is cleared first so that one case does not append to the previous
        // one.
        QTest::keyClicks(FileField(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(report->IsFileEdited());
        EXPECT_EQ(report->ComposeFilePath(), QString::fromLatin1(c.composed));
        EXPECT_EQ(Group().m_constraintFile.GetText(), QString::fromLatin1(c.composed));
        EXPECT_EQ(FileField()->toolTip(), QString::fromLatin1(c.composed));
    }
}

TEST_F(ConstraintsTabTest, BrowsingSetsTheConstraintFileUnlessItIsTheSame) {
    report->ActivatePage();
    const QString current = QDir::current().absoluteFilePath(QStringLiteral("now.ctr"));
    Group().SetConstraintFile(current);
    report->LoadFromOptions();
    // With no answer queued the chooser acts as if cancelled: browsing answers false, yet the
    // request is recorded and can be inspected.
    EXPECT_FALSE(report->OnBrowse());
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests().first().title, QStringLiteral("Setting Constraint File"));
    EXPECT_EQ(chooser.Requests().first().fileName, current);
    EXPECT_EQ(chooser.Requests().first().defaultSuffix, QStringLiteral("ctr"));

    chooser.QueueAnswer({current});
    // Choosing the file already set still answers true, so the result tells that a file was
    // chosen, not that anything changed.
    EXPECT_TRUE(report->OnBrowse());
    EXPECT_FALSE(report->IsFileEdited());

    const QString other = QDir::current().absoluteFilePath(QStringLiteral("other.ctr"));
    chooser.QueueAnswer({other});
    EXPECT_TRUE(report->OnBrowse());
    EXPECT_EQ(Group().m_constraintFile.GetText(), other);
    EXPECT_EQ(FileField()->text(), other);
}

// Leaving the tab after an apply offers the save; the file joins the input
// files and the next read sources it.
TEST_F(ConstraintsTabTest, LeavingTheTabAfterAnApplyOffersTheSave) {
    ReadTreeFixture();
    report->ActivatePage();
    AddPortRecord(*TConsApi::Find()->GetPortTable(), QStringLiteral("en"), "ARRIVAL_TIME", "2");
    report->OnApplyButton();
    EXPECT_TRUE(TConsApi::Find()->IsSaveNeeded());
    const QString saved = QDir::current().absoluteFilePath(QStringLiteral("cns_tree.ctr"));
    // Queued before the page change, because the chooser is asked while ActivatePage runs.
    chooser.QueueAnswer({saved});

    bar->ActivatePage(bar->GetOptimizePage());
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests().first().title, QStringLiteral("Saving Constraints File"));
    EXPECT_FALSE(TConsApi::Find()->IsSaveNeeded());
    QStringList inputs;
    for (const TInputFile& file : Lists().GetInputFiles())
        inputs << file.GetPath();
    EXPECT_TRUE(inputs.contains(saved));
    QStringList script;
    // Builds the script from the current options, which shows that the saved file reaches the next
    // read through the input list and needs no further step.
    TReadScript(Options()).Build(script);
    EXPECT_TRUE(script.filter(QStringLiteral("source")).join(QLatin1Char(' ')).contains(saved))
        << script.join(QLatin1Char('\n')).toStdString();

    // Nothing applied since: leaving again asks nothing.
    report->ActivatePage();
    bar->ActivatePage(bar->GetOptimizePage());
    // Requests accumulate in the chooser, so a count that stays at 1 means no second question was
    // asked.
    EXPECT_EQ(chooser.Requests().size(), 1);
}

} // namespace
