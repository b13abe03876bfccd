// Help on the flow bar's pages in a started Halvaro: each page's Help button
// opens the install root's guide at that page's topic.

#include "app/registry/registry.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowPage.h"
#include "flow/base/TFlowTabDefinition.h"
#include "flow_test_helpers.h"

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QPushButton>
#include <QUrl>

namespace {

// Records the file addresses handed to the desktop while it lives.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name, given as text. The class therefore needs Q_OBJECT
    // and the moc file at the end, and renaming Open without this string would still compile but
    // record nothing.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

class FlowHelpTest : public Grade3FlowTest {
protected:
    void SetUp() override {
        Grade3FlowTest::SetUp();
        // A fatal failure in the base's SetUp returns from that function alone, so it has to be
        // asked for here before the rest goes on.
        ASSERT_FALSE(HasFatalFailure());
        m_savedRoot = GetQuasmirRootVariable();
        // The old value is saved one line earlier, since TearDown puts it back; the Help buttons
        // find the guide through this root.
        SetQuasmirRootVariable(QStringLiteral(HALVARO_INSTALL_ROOT));
        QFile file(Guide());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        guide = QString::fromUtf8(file.readAll());
    }
    void TearDown() override {
        SetQuasmirRootVariable(m_savedRoot);
        Grade3FlowTest::TearDown();
    }
    // The macro has to be a string literal, because it is joined with the path at compile time.
    static QString Guide() { return QStringLiteral(HALVARO_INSTALL_ROOT "/doc/halvaro.html"); }

    QString guide;

private:
    QString m_savedRoot;
};

} // namespace

// Every page of every tab: Help opens the guide at the page's own topic, and
// the guide has that topic.
TEST_F(FlowHelpTest, EachPagesHelpOpensTheGuideAtThePage) {
    ChooseTechnology("Lattice", "iCE40");
    bar->ShowMode(true);
    OpenedUrls desktop;
    QStringList topics;
    for (const auto& definition : bar->GetBasicTabs()) {
        for (TFlowPage* page : definition->pages) {
            // A page that refuses to become active is skipped, so the loop alone does not prove
            // that a given page was visited; the two checks after it name pages that must have
            // been.
            if (!page->ActivatePage())
                continue;
            QPushButton* help = page->GetButton(flow_id::kHelp);
            ASSERT_NE(help, nullptr) << page->GetTitle().toStdString();
            page->UpdateFlowButtons();
            ASSERT_TRUE(help->isEnabled()) << page->GetTitle().toStdString();
            desktop.opened.clear();
            help->click();
            // first() must not be called on an empty list, so a click that opened nothing has to
            // end the test here.
            ASSERT_EQ(desktop.opened.size(), 1)
                << definition->title.toStdString() << " - " << page->GetTitle().toStdString();
            const QUrl url = desktop.opened.first();
            EXPECT_EQ(url.toLocalFile(), Guide());
            // For an address ending in halvaro.html#flow-x, toLocalFile() gives the path without
            // the topic and fragment() gives "flow-x", which is then looked up in the guide as
            // id="flow-x".
            const QString topic = url.fragment();
            EXPECT_TRUE(topic.startsWith(QStringLiteral("flow-"))) << topic.toStdString();
            EXPECT_TRUE(guide.contains(QStringLiteral("id=\"%1\"").arg(topic)))
                << "the guide has the topic " << topic.toStdString();
            EXPECT_FALSE(topics.contains(topic)) << "one topic a page: " << topic.toStdString();
            topics << topic;
        }
    }
    EXPECT_TRUE(topics.contains(QStringLiteral("flow-optimize-advanced-settings")));
    EXPECT_TRUE(topics.contains(QStringLiteral("flow-technology-advanced-settings")));
    // Quick Setup is tried again in its own mode, through whichever page the bar has made active
    // and without activating one by hand.
    bar->ShowMode(false);
    desktop.opened.clear();
    bar->GetActivePage()->GetButton(flow_id::kHelp)->click();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first().fragment(), "flow-quick-setup-active-review");
}

#include "flow_help_test.moc"
