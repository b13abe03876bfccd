/*
 * Checks how message boxes are answered when no user is there. A recorder takes over the static
 * TMessageReporter calls from its construction to its destruction, storing each message and
 * answering from a queue or a default. With no recorder, a headless call writes the message to
 * standard error and returns the default answer. The last test covers a dialog that goes past the
 * reporter altogether.
 */
#include "app/gui_util/TRecordingMessageReporter.h"

#include <QDialog>
#include <QGuiApplication>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(MessageReporter, RecordsTextAndAnswersAsTold) {
    TRecordingMessageReporter recorder;
    // The first question uses up this single answer: it gets No, while the third question, asked
    // in the same way, gets Yes.
    recorder.QueueAnswer(QMessageBox::No);
    EXPECT_EQ(TMessageReporter::Question(QStringLiteral("Save changes?")), QMessageBox::No);
    // Queue empty: the default button, else the first button.
    EXPECT_EQ(TMessageReporter::Question(QStringLiteral("Again?"), QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(TMessageReporter::Question(QStringLiteral("Third?")), QMessageBox::Yes);
    EXPECT_EQ(TMessageReporter::Error(QStringLiteral("Broken")), QMessageBox::Ok);

    // An assertion that ends the test, because the checks below index entries 0 and 3.
    ASSERT_EQ(recorder.Messages().size(), 4);
    EXPECT_EQ(recorder.Texts(), (QStringList{"Save changes?", "Again?", "Third?", "Broken"}));
    EXPECT_EQ(recorder.Messages()[0].kind, TMessageReporter::Kind::Question);
    EXPECT_EQ(recorder.Messages()[3].kind, TMessageReporter::Kind::Error);
    EXPECT_EQ(recorder.Messages()[0].answer, QMessageBox::No);
}

TEST(MessageReporter, NestedRecordersRestoreTheOuterOne) {
    TRecordingMessageReporter outer;
    {
        // Takes over from outer for this block only. Its destructor has to hand reporting back, or
        // the next message would not reach outer.
        TRecordingMessageReporter inner;
        TMessageReporter::Warning(QStringLiteral("inner"));
        EXPECT_EQ(inner.Texts(), QStringList{"inner"});
    }
    TMessageReporter::Information(QStringLiteral("outer"));
    EXPECT_EQ(outer.Texts(), QStringList{"outer"});
    EXPECT_EQ(&TMessageReporter::Current(), &outer);
}

// No reporter installed and no screen (the tests run offscreen): the box is
// written to standard error and its default button answers, so nothing waits.
TEST(MessageReporter, HeadlessBoxesGoToStandardErrorWithTheirDefaultAnswer) {
    // With null installed the calls below must take the headless path; a recorder would take the
    // messages and leave standard error empty.
    ASSERT_EQ(TMessageReporter::Install(nullptr), nullptr);
    // The field shown is the mark expected in the written text: the name of the answering button
    // in brackets.
    struct Case {
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton answer;
        const char* shown;
    };
    // A button set is a bit mask and keeps no written order, so with NoButton the reporter has to
    // pick the first button by a rule of its own. In these rows it is the lowest bit: Yes (0x4000)
    // comes before No (0x10000) and Cancel (0x400000).
    const Case cases[] = {
        {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Cancel, "[Cancel]"},
        {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::Yes,
         "[Yes]"},
        {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::Retry, "[Retry]"},
    };
    for (const Case& c : cases) {
        // Captured anew for each case, so that the text of one row cannot satisfy the search of
        // the next.
        testing::internal::CaptureStderr();
        EXPECT_EQ(TMessageReporter::Ask(TMessageReporter::Kind::Error, QStringLiteral("Line one\nline two"),
                                        c.buttons, c.defaultButton, nullptr, QStringLiteral("Error!")),
                  c.answer);
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_NE(written.find("Error (Error!): Line one\nline two"), std::string::npos) << written;
        EXPECT_NE(written.find(c.shown), std::string::npos) << written;
    }
}

// Without a recorder a test run still never waits: the message goes to
// standard error and takes its default answer.
TEST(MessageReporter, HeadlessRunWritesToStandardErrorAndTakesTheDefault) {
    // Checked first and fatally, since outside headless mode the questions below could open a real
    // box and wait.
    ASSERT_TRUE(TMessageReporter::IsHeadless());
    testing::internal::CaptureStderr();
    EXPECT_EQ(TMessageReporter::Question(QStringLiteral("Overwrite?"), QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No, nullptr, QStringLiteral("Save")),
              QMessageBox::No);
    // Neither a default button nor a title is passed, so Ok answers and the check below looks only
    // for the start of the line.
    EXPECT_EQ(TMessageReporter::Ask(TMessageReporter::Kind::Warning, QStringLiteral("Go on?"),
                                    QMessageBox::Ok | QMessageBox::Cancel),
              QMessageBox::Ok);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Question (Save): Overwrite?\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Warning ("), std::string::npos) << written;
}

TEST(MessageReporter, OffscreenPlatformIsHeadlessWithoutTheTestVariable) {
    const QByteArray saved = qgetenv("HALVARO_TEST");
    // With the variable gone the platform name alone has to decide, which is why the expected
    // value is computed from that name.
    qunsetenv("HALVARO_TEST");
    EXPECT_EQ(TMessageReporter::IsHeadless(),
              QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal");
    qputenv("HALVARO_TEST", saved);
}

// The test main's guard: a modal dialog that opens anyway fails the test and
// is closed, so the run goes on.
TEST(MessageReporter, ModalDialogInATestFailsItInsteadOfWaiting) {
    // Passes only if the block produces exactly one non-fatal failure containing this text. The
    // guard's failure is therefore consumed here, and the inner check for Rejected has to succeed,
    // since a second failure would break the count.
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog dialog;
            dialog.setWindowTitle(QStringLiteral("Nobody answers"));
            EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        },
        "A modal dialog opened in a test: \"Nobody answers\"");
}
