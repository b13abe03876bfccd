#include "app/gui_util/TRecordingMessageReporter.h"

#include <gtest/gtest.h>

TEST(MessageReporter, RecordsTextAndAnswersAsTold) {
    TRecordingMessageReporter recorder;
    recorder.QueueAnswer(QMessageBox::No);
    EXPECT_EQ(TMessageReporter::Question(QStringLiteral("Save changes?")), QMessageBox::No);
    // Queue empty: the default button, else the first button.
    EXPECT_EQ(TMessageReporter::Question(QStringLiteral("Again?"), QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(TMessageReporter::Question(QStringLiteral("Third?")), QMessageBox::Yes);
    EXPECT_EQ(TMessageReporter::Error(QStringLiteral("Broken")), QMessageBox::Ok);

    ASSERT_EQ(recorder.Messages().size(), 4);
    EXPECT_EQ(recorder.Texts(), (QStringList{"Save changes?", "Again?", "Third?", "Broken"}));
    EXPECT_EQ(recorder.Messages()[0].kind, TMessageReporter::Kind::Question);
    EXPECT_EQ(recorder.Messages()[3].kind, TMessageReporter::Kind::Error);
    EXPECT_EQ(recorder.Messages()[0].answer, QMessageBox::No);
}

TEST(MessageReporter, NestedRecordersRestoreTheOuterOne) {
    TRecordingMessageReporter outer;
    {
        TRecordingMessageReporter inner;
        TMessageReporter::Warning(QStringLiteral("inner"));
        EXPECT_EQ(inner.Texts(), QStringList{"inner"});
    }
    TMessageReporter::Information(QStringLiteral("outer"));
    EXPECT_EQ(outer.Texts(), QStringList{"outer"});
    EXPECT_EQ(&TMessageReporter::Current(), &outer);
}
