/*
 * Tests the folder chooser dialog on a small tree in a scratch folder: which top folders it
 * offers, how it opens at a start folder, and when it accepts a choice. The model behind the tree
 * lists folders in the background, so checks of its contents process events until the expected
 * names appear or the time runs out. A selection in the tree shows up in the path text, and accept
 * judges that text. Refusals come as messages, which the fixture's reporter collects for
 * comparison.
 */
#include "app/gui_util/TFolderRootsModel.h"
#include "app/gui_util/TRecordingMessageReporter.h"
#include "app/gui_util/TSetCWD.h"
#include "common/qt_printers.h"
#include "common/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The file-system model lists folders in the background.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    // Events have to be processed while waiting, or the listing would not reach the model; a plain
    // sleep would wait in vain. The loop gives up after five seconds.
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so that a condition met in the last round still counts when the time is up.
    return done();
}

// A folder tree: work/{.svn, src, proj/{rtl, sim/}}, and a file.
class FolderChooserTest : public ::testing::Test {
protected:
    // The tests compare paths as text. With links resolved here, a scratch folder reached through
    // a link has one spelling. work is built from root and has to stay declared after it.
    QString root = QDir(QString::fromStdString(halvaro_test::MakeScratchDir("chooser"))).canonicalPath();
    QString work = root + "/work";
    TRecordingMessageReporter reporter;

    void SetUp() override {
        // mkpath makes missing parents too, so proj needs no entry of its own. The .svn folder is
        // there to be hidden, and notes.txt to be left out of the tree.
        for (const char* folder : {"/work/.svn", "/work/src", "/work/proj/rtl", "/work/proj/sim"})
            ASSERT_TRUE(QDir().mkpath(root + folder));
        QFile file(work + "/notes.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The names below an item once its folder is listed (the listing comes
    // in the background: waited for until it holds the expected names).
    static QStringList Children(TFolderRootsModel& model, const QModelIndex& item,
                                const QStringList& expected) {
        // The model reads a folder on demand, so the listing has to be started before waiting for
        // it.
        if (model.canFetchMore(item))
            model.fetchMore(item);
        QStringList names;
        WaitFor([&] {
            names.clear();
            for (int row = 0; row < model.rowCount(item); ++row)
                names << model.index(row, 0, item).data().toString();
            // Sorted so that the order of arrival does not matter; the expected list must be
            // sorted as well.
            names.sort();
            return names == expected;
        });
        // After a timeout this is the last list seen, so the caller's comparison shows what was
        // missing.
        return names;
    }
};

TEST(FolderChooserRoots, RootHomeThenVolumesWithoutTheSystemsMounts) {
    // The root comes first, then the home folder, then the volumes in sorted order. Mounts below
    // /proc, /sys, /dev, /run and /snap are dropped, but /run/media/ann/stick stays although it
    // lies below /run. /home/ann and the repeated /mnt/data appear once.
    EXPECT_EQ(TSetCWD::ChooseRoots("/home/ann", {"/", "/proc", "/sys/fs/cgroup", "/dev/shm", "/run/user/1000",
                                                 "/snap/core/1", "/mnt/data", "/home/ann", "/media/usb",
                                                 "/run/media/ann/stick", "/mnt/data"}),
              QStringList({"/", "/home/ann", "/media/usb", "/mnt/data", "/run/media/ann/stick"}));
    // With neither a home folder nor volumes, the root is still offered, so the tree has a top
    // folder.
    EXPECT_EQ(TSetCWD::ChooseRoots("", {}), QStringList({"/"}));
}

TEST_F(FolderChooserTest, OpensAtTheStartFolderWithDotNamesHidden) {
    TSetCWD chooser(work + "/proj", QString(), nullptr);
    // This title is used when the caller gives none; the next test passes its own.
    EXPECT_EQ(chooser.windowTitle(), "Set Working Directory:");
    EXPECT_EQ(chooser.GetDirectory(), work + "/proj");
    EXPECT_EQ(chooser.GetPathText(), work + "/proj");
    EXPECT_EQ(chooser.GetSelectedPath(), work + "/proj");
    const QModelIndex proj = chooser.GetTree()->currentIndex();
    ASSERT_TRUE(proj.isValid());
    EXPECT_TRUE(chooser.GetTree()->isExpanded(proj.parent())) << "the branch down to it is open";
    EXPECT_EQ(proj.data().toString(), "proj");
    // Up to a top folder of the tree: "/" (or a volume that holds the scratch folder).
    QModelIndex top = proj;
    // The number of levels depends on where the scratch folder lies, so the walk goes up until
    // there is no parent.
    while (top.parent().isValid())
        top = top.parent();
    EXPECT_TRUE(chooser.GetFolders()->GetRoots().contains(top.data().toString()));
    const QStringList inWork = {"proj", "src"};
    EXPECT_EQ(Children(*chooser.GetFolders(), proj.parent(), inWork), inWork) << "no .svn, no file";
    const QStringList inProj = {"rtl", "sim"};
    EXPECT_EQ(Children(*chooser.GetFolders(), proj, inProj), inProj);
    // The bar moved while the folders were listed and rests once they are.
    auto* bar = chooser.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    // A QProgressBar whose minimum and maximum are both 0 shows a moving busy bar, so a maximum of
    // 1 marks it at rest.
    EXPECT_TRUE(WaitFor([&] { return bar->maximum() == 1; }));
    // Choosing another folder in the tree shows its path.
    chooser.GetTree()->setCurrentIndex(proj.parent());
    EXPECT_EQ(chooser.GetPathText(), work);
    EXPECT_TRUE(chooser.GetFolders()->GetRoots().startsWith("/"));
}

TEST_F(FolderChooserTest, SetTakesOnlyAnExistingFolder) {
    struct Case {
        QString typed;
        bool accepted;
    };
    // notes.txt exists but is a file, missing does not exist, and src is a real folder, so
    // existence alone is not enough.
    const Case cases[] = {{work + "/notes.txt", false}, {work + "/missing", false}, {work + "/src", true}};
    for (const Case& c : cases) {
        // Each case gets a new chooser, since an accepted one already has its result and its new
        // directory.
        TSetCWD chooser(work, QStringLiteral("Set QUASMIR variable"), nullptr);
        EXPECT_EQ(chooser.windowTitle(), "Set QUASMIR variable");
        reporter.Clear();
        chooser.SetPathText(c.typed);
        chooser.accept();
        EXPECT_EQ(chooser.result() == QDialog::Accepted, c.accepted) << c.typed.toStdString();
        if (c.accepted) {
            EXPECT_EQ(chooser.GetDirectory(), c.typed);
            EXPECT_TRUE(reporter.Messages().isEmpty());
        } else {
            ASSERT_EQ(reporter.Messages().size(), 1);
            EXPECT_EQ(reporter.Messages()[0].text, "Cannot access directory: " + c.typed);
            EXPECT_EQ(reporter.Messages()[0].title, "Error");
            EXPECT_EQ(chooser.GetDirectory(), work) << "the start folder stays";
        }
    }
}

TEST_F(FolderChooserTest, DoubleClickOnAFolderWithoutSubfoldersSets) {
    TSetCWD chooser(work + "/proj/rtl", QString(), nullptr);
    // The chooser opens with the start folder current, so this index and its parent give a folder
    // without subfolders and one with them.
    const QModelIndex rtl = chooser.GetTree()->currentIndex();
    chooser.OnDoubleClick(rtl.parent());
    EXPECT_NE(chooser.result(), QDialog::Accepted) << "proj has subfolders: it only opens";
    chooser.OnDoubleClick(rtl);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.GetDirectory(), work + "/proj/rtl");
}

} // namespace
