#include "app/mainwin/FrameCommands.h"
#include "app/mainwin/FrameIcons.h"
#include "app/mainwin/TFrameActions.h"
#include "app/mainwin/TFrameToolBars.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/TToolBarCommandsPage.h"
#include "app/mainwin/TToolBarLayout.h"
#include "app/mainwin/running_app.h"
#include "common/golden_image.h"
#include "common/test_environment.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QSet>
#include <QToolBar>
#include <memory>

namespace {

// The icon look-up sees only the themes below searchPath (none when the
// folder is empty), as on a machine without a desktop; the former settings
// come back afterwards.
class IconThemeScope {
public:
    IconThemeScope(const QString& searchPath, const QString& themeName)
        : m_paths(QIcon::themeSearchPaths()), m_fallbackPaths(QIcon::fallbackSearchPaths()),
          m_name(QIcon::themeName()), m_fallbackName(QIcon::fallbackThemeName()) {
        QIcon::setThemeSearchPaths({searchPath});
        QIcon::setFallbackSearchPaths({});
        QIcon::setFallbackThemeName(themeName);
        QIcon::setThemeName(themeName);
    }
    ~IconThemeScope() {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setFallbackSearchPaths(m_fallbackPaths);
        QIcon::setFallbackThemeName(m_fallbackName);
        QIcon::setThemeName(m_name);
    }

private:
    QStringList m_paths;
    QStringList m_fallbackPaths;
    QString m_name;
    QString m_fallbackName;
};

QImage IconImage(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                return true;
    return false;
}

// Every command on the default bars, each once, in bar order.
QList<int> BarButtons() {
    QList<int> ids;
    for (const TToolBarLayout::Bar& bar : TToolBarLayout::DefaultBars())
        for (int id : bar.buttons)
            if (id != 0 && !ids.contains(id))
                ids.append(id);
    return ids;
}

class ToolBarIconsTest : public RunningAppTest {
protected:
    // Fresh frame actions, their icons resolved under the theme settings in force now.
    std::unique_ptr<TFrameActions> MakeActions() {
        return std::make_unique<TFrameActions>(Frame()->GetCommandRouter(), &owner);
    }
    static QString NoThemeFolder() {
        static const QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("no-icon-theme"));
        return folder;
    }

    QObject owner;
};

// A machine with no icon theme still shows a picture on every button, drawn
// for the size asked, also on a screen of double density: never a few fixed
// pixmaps (letters drawn on a button face) stretched or left small.
TEST_F(ToolBarIconsTest, EveryBarButtonHasAScalablePictureWithNoThemeInstalled) {
    IconThemeScope noTheme(NoThemeFolder(), QStringLiteral("halvaro-no-theme"));
    const auto actions = MakeActions();
    for (int id : BarButtons()) {
        SCOPED_TRACE(id);
        QAction* action = actions->Action(id);
        ASSERT_NE(action, nullptr);
        const QIcon icon = action->icon();
        ASSERT_FALSE(icon.isNull());
        for (int size : {16, 24, 32, 48, 64}) {
            const QPixmap pixmap = icon.pixmap(QSize(size, size));
            EXPECT_EQ(pixmap.size(), QSize(size, size)) << "at " << size;
            EXPECT_TRUE(HasInk(pixmap.toImage())) << "at " << size;
        }
        const QPixmap dense = icon.pixmap(QSize(24, 24), 2.0);
        EXPECT_EQ(dense.size(), QSize(48, 48));
        EXPECT_EQ(dense.devicePixelRatio(), 2.0);
    }
}

// With no theme every button shows its own SVG from the resources, with a
// disabled look, and no two buttons of the bars share a picture.
TEST_F(ToolBarIconsTest, EveryBarButtonShowsItsBundledSvgWithADisabledLook) {
    IconThemeScope noTheme(NoThemeFolder(), QStringLiteral("halvaro-no-theme"));
    const auto actions = MakeActions();
    QSet<QString> pictures;
    for (int id : BarButtons()) {
        SCOPED_TRACE(id);
        const TFrameCommand* command = FindFrameCommand(id);
        ASSERT_NE(command, nullptr);
        ASSERT_FALSE(command->picture.isEmpty());
        EXPECT_FALSE(pictures.contains(command->picture)) << command->picture.toStdString();
        pictures.insert(command->picture);
        const QString path = BundledIconPath(command->picture);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        const QIcon icon = actions->Action(id)->icon();
        EXPECT_EQ(IconImage(icon, 24), IconImage(QIcon(path), 24));
        EXPECT_NE(IconImage(icon, 24, QIcon::Disabled), IconImage(icon, 24));
    }
    // Every bundled picture belongs to a command: none lies unused.
    QSet<QString> named;
    for (const TFrameCommand& command : FrameCommandTable())
        named.insert(command.picture);
    for (const QString& file : QDir(QStringLiteral(":/toolbar")).entryList(QDir::Files))
        EXPECT_TRUE(named.contains(QFileInfo(file).completeBaseName())) << file.toStdString();
}

// A desktop theme that has a standard action's icon wins, so the bars match
// the desktop; a command of our own keeps its picture whatever the theme has.
TEST_F(ToolBarIconsTest, StandardActionsFollowAnInstalledThemeOwnCommandsKeepTheirPictures) {
    const QString root = QString::fromStdString(halvaro_test::MakeScratchDir("icon-theme"));
    const QString theme = root + QStringLiteral("/desk");
    ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/24/actions")));
    QFile index(theme + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=desk\nDirectories=24/actions\n\n[24/actions]\nSize=24\nType=Fixed\n");
    index.close();
    QImage red(24, 24, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The theme draws both; only the standard name may take its picture.
    for (const char* name : {"edit-cut", "process-stop", "rtl-schematic", "quick-setup"})
        ASSERT_TRUE(red.save(theme + QStringLiteral("/24/actions/%1.png").arg(QLatin1String(name))));

    IconThemeScope desk(root, QStringLiteral("desk"));
    const auto actions = MakeActions();
    struct Case {
        int id;
        bool fromTheme;
    };
    for (const Case& c : {Case{57635, true}, Case{40074, true}, Case{9001, false}, Case{40059, false}}) {
        SCOPED_TRACE(c.id);
        const QImage shown = IconImage(actions->Action(c.id)->icon(), 24);
        EXPECT_EQ(shown.pixel(12, 12) == qRgb(255, 0, 0) && shown.pixel(1, 1) == qRgb(255, 0, 0),
                  c.fromTheme);
        if (!c.fromTheme) {
            EXPECT_EQ(shown, IconImage(QIcon(BundledIconPath(FindFrameCommand(c.id)->picture)), 24));
        }
    }
}

// The customization's command page shows each button with the bar's picture.
TEST_F(ToolBarIconsTest, TheCustomizeCommandsPageShowsTheButtonsPictures) {
    IconThemeScope noTheme(NoThemeFolder(), QStringLiteral("halvaro-no-theme"));
    const auto actions = MakeActions();
    TToolBarCommandsPage page(Frame()->GetToolBars(), *actions, nullptr);
    for (int group = 0; group < page.GetGroups()->count(); ++group) {
        page.GetGroups()->setCurrentRow(group);
        QListWidget* buttons = page.GetGroupButtons();
        for (int row = 0; row < buttons->count(); ++row) {
            const int id = buttons->item(row)->data(Qt::UserRole).toInt();
            if (id == 0)
                continue;
            SCOPED_TRACE(id);
            const QIcon shown = buttons->item(row)->icon();
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(IconImage(shown, 16), IconImage(actions->Action(id)->icon(), 16));
        }
    }
}

// All ten bars, each on its own row, as they look enabled (left) and
// disabled (right) on a machine without an icon theme.
TEST_F(ToolBarIconsTest, TheBarsLookAsTheirGoldenPicture) {
    IconThemeScope noTheme(NoThemeFolder(), QStringLiteral("halvaro-no-theme"));
    const auto actions = MakeActions();
    QMainWindow window;
    TFrameToolBars bars(window, *actions);
    for (QToolBar* bar : bars.Bars()) {
        window.insertToolBarBreak(bar);
        bar->show();
    }
    window.resize(900, 600);
    window.show();
    QCoreApplication::processEvents();
    const auto grabAll = [&bars] {
        QList<QImage> images;
        for (QToolBar* bar : bars.Bars()) {
            bar->adjustSize();
            images.append(bar->grab(QRect(QPoint(), bar->sizeHint())).toImage());
        }
        return images;
    };
    for (int id : BarButtons())
        actions->Action(id)->setEnabled(true);
    const QList<QImage> enabled = grabAll();
    for (int id : BarButtons())
        actions->Action(id)->setEnabled(false);
    const QList<QImage> disabled = grabAll();

    int width = 0;
    int height = 0;
    for (const QImage& image : enabled) {
        width = std::max(width, image.width());
        height += image.height();
    }
    QImage sheet(2 * width + 8, height, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (qsizetype i = 0; i < enabled.size(); ++i) {
        painter.drawImage(0, y, enabled[i]);
        painter.drawImage(width + 8, y, disabled[i]);
        y += enabled[i].height();
    }
    painter.end();
    EXPECT_TRUE(halvaro_test::MatchesGoldenImage(
        sheet, QStringLiteral(HALVARO_TEST_DATA_DIR "/mainwin/golden/tool_bars.png")));
}

} // namespace
