// The vendor link button: shown only with a page, the logo fitted to it or
// the page text when the logo does not load, and a click that opens web
// addresses and HTML files only.

#include "app/gui_util/ListBoxExtent.h"
#include "app/gui_util/TRecordingMessageReporter.h"
#include "common/qt_printers.h"
#include "flow/base/THtmlButton.h"

#include <QDesktopServices>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Records the addresses the desktop was asked to open.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // While this object lives, addresses of the three schemes come to Open instead of starting a
    // program. The slot is looked up by its name, so it must keep the name "Open" and stay a slot.
    TOpenedUrls() {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // Gives the schemes back, so that a recorder serves only the block it is declared in.
    ~TOpenedUrls() override {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

namespace {

class HtmlButtonTest : public ::testing::Test {
protected:
    // The parent owns the button and deletes it with itself. The geometry, 100 x 40 at (20, 30),
    // is also the start of the fitting cases.
    void SetUp() override {
        parent.resize(400, 300);
        button = new THtmlButton(&parent);
        button->setGeometry(20, 30, 100, 40);
    }
    // The format is passed explicitly, so the ending of the name does not decide how the picture
    // is written.
    QString WriteLogo(const QString& name, QSize size) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QString WriteFile(const QString& name) const {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x\n");
        return file.fileName();
    }

    // Declared before the parent, so it is destroyed after the parent and the button.
    TRecordingMessageReporter reporter;
    QTemporaryDir dir;
    QWidget parent;
    THtmlButton* button = nullptr;
};

// The parent is not shown, so isVisible would be false throughout; isHidden tells whether the
// button itself was hidden. The page alone decides this: clearing it hides the button, and a logo
// set afterwards does not bring it back.
TEST_F(HtmlButtonTest, NoPageHidesTheButton) {
    button->SetPage(QStringLiteral("https://vendor.example"));
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("https://vendor.example")) << "no logo: the page text";
    button->SetPage(QString());
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(button->SetBitmap(WriteLogo("logo.png", {100, 40})));
    EXPECT_TRUE(button->isHidden()) << "a logo alone shows nothing";
}

TEST_F(HtmlButtonTest, AMissingLogoIsReportedOnceAndTheTextShows) {
    button->SetPage(QStringLiteral("https://vendor.example"));
    const QString missing = dir.filePath(QStringLiteral("missing.bmp"));
    // SetBitmap returns true even though the file is absent, so its result does not tell whether a
    // logo is shown; HasLogo does.
    EXPECT_TRUE(button->SetBitmap(missing));
    button->Refresh();
    button->SetPage(QStringLiteral("https://vendor.example/other"));
    EXPECT_TRUE(button->SetBitmap(missing));
    // Two SetBitmap calls with the same path, a Refresh and a change of page together give one
    // message.
    ASSERT_EQ(reporter.Messages().size(), 1);
    EXPECT_TRUE(reporter.Messages().first().text.startsWith(QStringLiteral("Error trying to load Bitmap: ") +
                                                            missing + QLatin1Char('\n')));
    // The reason comes from the image reader and its wording is not fixed here, so the test only
    // asks for some text after the line break.
    EXPECT_GT(reporter.Messages().first().text.size(),
              (QStringLiteral("Error trying to load Bitmap: ") + missing + QLatin1Char('\n')).size())
        << "with the reader's reason";
    EXPECT_FALSE(button->HasLogo());
    EXPECT_EQ(button->text(), QStringLiteral("https://vendor.example/other"));
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
}

// One logo size against a 100 x 40 button; corner names the point that should stay in place when
// the button is resized without a sibling.
struct FitCase {
    const char* name;
    QSize logo;
    bool sibling;
    int corner;
    QRect expected;
};

// Small differences are left alone, a moderate one changes the size, and a large one also uses the
// sibling or the corner. With the top-right corner kept, the right edge stays at 20 + 100 = 120,
// so a logo 160 wide starts at 120 - 160 = -40. With the bottom-right corner kept, a 50 x 20 logo
// starts at (120 - 50, 70 - 20) = (70, 50). The logo 8 pixels larger keeps its top left at (20,
// 30) although the bottom-right corner was chosen.
TEST_F(HtmlButtonTest, ALogoFitsTheButton) {
    const FitCase cases[] = {
        {"2 pixels larger: nothing moves", {102, 42}, false, THtmlButton::kTopLeft, {20, 30, 100, 40}},
        {"3 pixels smaller: nothing moves", {97, 37}, true, THtmlButton::kTopLeft, {20, 30, 100, 40}},
        {"8 pixels larger: only the size", {108, 48}, true, THtmlButton::kBottomRight, {20, 30, 108, 48}},
        {"far larger with a sibling: its place", {160, 60}, true, THtmlButton::kTopLeft, {200, 10, 160, 60}},
        {"far larger, top-right corner kept", {160, 60}, false, THtmlButton::kTopRight, {-40, 30, 160, 60}},
        {"far smaller, bottom-right corner kept",
         {50, 20},
         false,
         THtmlButton::kBottomRight,
         {70, 50, 50, 20}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fitted = new THtmlButton(&parent);
        fitted->setGeometry(20, 30, 100, 40);
        QLabel sibling(&parent);
        sibling.setGeometry(200, 10, 30, 30);
        if (c.sibling)
            fitted->SetSibling(&sibling);
        fitted->SetCorner(c.corner);
        fitted->SetPage(QStringLiteral("https://vendor.example"));
        EXPECT_TRUE(fitted->SetBitmap(WriteLogo(QStringLiteral("%1.png").arg(c.name), c.logo)));
        EXPECT_TRUE(fitted->HasLogo());
        EXPECT_EQ(fitted->geometry(), c.expected);
        // The sibling is hidden exactly when the button took its place, which only the case
        // expecting (200, 10) does.
        EXPECT_EQ(sibling.isHidden(), c.expected.topLeft() == sibling.pos());
        // The button may still refer to the sibling, so it goes first; the sibling is destroyed at
        // the end of this pass.
        delete fitted;
    }
    EXPECT_TRUE(reporter.Messages().isEmpty());
}

TEST_F(HtmlButtonTest, AClickOpensWebPagesAndHtmlFilesOnly) {
    const QString html = WriteFile(QStringLiteral("vendor.html"));
    const QString desktop = WriteFile(QStringLiteral("launcher.desktop"));
    const QString script = WriteFile(QStringLiteral("page.htm.sh"));
    const struct {
        QString page;
        QUrl opened;
    } cases[] = {
        {QStringLiteral("https://www.latticesemi.com/iCE40"),
         QUrl(QStringLiteral("https://www.latticesemi.com/iCE40"))},
        {QStringLiteral("HTTP://Vendor.example/a"), QUrl(QStringLiteral("http://vendor.example/a"))},
        {html, QUrl::fromLocalFile(html)},
        {QUrl::fromLocalFile(html).toString(), QUrl::fromLocalFile(html)},
        {QStringLiteral("/usr/bin/xterm"), QUrl()},
        {QStringLiteral("file:///usr/bin/xterm"), QUrl()},
        {desktop, QUrl()},
        {script, QUrl()},
        {dir.filePath(QStringLiteral("absent.html")), QUrl()},
        {QStringLiteral("javascript:alert(1)"), QUrl()},
        {QStringLiteral("https:///no-host"), QUrl()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        // A new recorder for each case starts with an empty list, and the reporter is cleared for
        // the same reason.
        TOpenedUrls opened;
        reporter.Clear();
        button->SetPage(c.page);
        button->click();
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(opened.urls.isEmpty());
            EXPECT_EQ(reporter.Messages().size(), 1) << "the refusal is said";
        } else {
            EXPECT_EQ(opened.urls, QList<QUrl>{c.opened});
        }
    }
}

// The width is measured in the list's own font. An empty list gives 0 rather than 6, also after a
// reset, so the earlier width is not kept.
TEST(ListBoxExtent, TheWidestEntryPlusSix) {
    QListWidget list;
    EXPECT_EQ(UpdateListBoxExtent(&list), 0);
    list.addItems({QStringLiteral("a"), QStringLiteral("a much longer entry"), QStringLiteral("mid")});
    const QFontMetrics metrics(list.font());
    EXPECT_EQ(UpdateListBoxExtent(&list),
              metrics.horizontalAdvance(QStringLiteral("a much longer entry")) + 6);
    ResetListBox(&list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(UpdateListBoxExtent(&list), 0);
}

} // namespace

#include "html_button_test.moc"
