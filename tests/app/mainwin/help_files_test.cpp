/*
 * Checks how paths below the install root are built, how the first missing item is named, and how
 * a long working directory is shortened for display. The files looked for are created one after
 * another in a scratch folder, so each step of the demo check shows its own message.
 */
#include "app/mainwin/THelpFiles.h"
#include "app/mainwin/TWorkDirPane.h"
#include "app/mainwin/running_app.h"
#include "common/test_environment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(HelpFiles, PathsInTheInstallRootWithOrWithoutItsSlash) {
    for (const QString root : {"/opt/halvaro", "/opt/halvaro/"}) {
        const THelpFiles files(root);
        EXPECT_EQ(files.GetVideoDemoProgram(), "/opt/halvaro/demo/videodemo/run_demo");
        EXPECT_EQ(files.GetVideoDemoData(), "/opt/halvaro/demo/videodemo/demo.dbd");
        EXPECT_EQ(files.GetManual("_bk_halvaro.pdf"), "/opt/halvaro/doc/_bk_halvaro.pdf");
    }
}

TEST(HelpFiles, WhatIsMissingIsNamed) {
    const QString root = QString::fromStdString(halvaro_test::MakeScratchDir("helpfiles"));
    const THelpFiles files(root);
    EXPECT_EQ(THelpFiles(QString()).GetVideoDemoNeeds(), "Needs the install root (QUASMIR)");
    EXPECT_EQ(files.GetVideoDemoNeeds(), "Needs " + root + "/demo/videodemo/run_demo");
    ASSERT_TRUE(QDir(root).mkpath("demo/videodemo"));
    // An empty file is enough, since only its presence counts here. With the program found, the
    // next message names the data file.
    QFile(files.GetVideoDemoProgram()).open(QIODevice::WriteOnly);
    EXPECT_EQ(files.GetVideoDemoNeeds(), "Needs " + root + "/demo/videodemo/demo.dbd");
    QFile(files.GetVideoDemoData()).open(QIODevice::WriteOnly);
    EXPECT_EQ(files.GetVideoDemoNeeds(), "");
    EXPECT_EQ(files.GetManualNeeds("m.pdf"), "Needs " + root + "/doc/m.pdf");
}

TEST(WorkDirPane, ShortenedDirectoryWrittenOnlyWhenItChanged) {
    TWorkDirPane pane;
    QString text;
    ASSERT_TRUE(pane.Refresh("/home/ann/designs/fifo", text));
    EXPECT_EQ(text, "Working Directory: .../ann/designs/fifo");
    // Emptied so that the check below can tell an untouched output from one written again.
    text.clear();
    EXPECT_FALSE(pane.Refresh("/home/ann/designs/fifo", text));
    EXPECT_TRUE(text.isEmpty());
    ASSERT_TRUE(pane.Refresh("/tmp", text));
    EXPECT_EQ(text, "Working Directory: /tmp");
    // This path has 20 characters and stays whole; the 22 characters of the first one were cut to
    // 20, dots included.
    EXPECT_EQ(TWorkDirPane::TextFor("/exactly/twenty/char"), "Working Directory: /exactly/twenty/char");
}

} // namespace
