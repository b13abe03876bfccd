#pragma once

#include "app/gui_util/TRecordingMessageReporter.h"
#include "app/gui_util/WindowMessages.h"
#include "common/qt_printers.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class THVRMainWin;
class THVRReportDoc;
class TTCLView;

struct RecordedMessage {
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const RecordedMessage&) const = default;
};

// Records the private messages that reach the main frame.
class MessageRecorder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override;
    QList<RecordedMessage> Of(unsigned message) const;
    QList<RecordedMessage> messages;
};

// A running Halvaro: the application object, its main frame with the
// transcript and the console, in a scratch working directory. The frame is
// made again when a test closed it.
class RunningAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    // The frame closes; engine output goes back to the standard streams for the other tests.
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    THVRMainWin* Frame();
    THVRReportDoc* Doc();
    TTCLView* Console();

    // Transcript lines (the model) from the given one on.
    QStringList Lines(int from = 0);
    int LineCount();
    std::uint8_t MarkersOf(const QString& line);

    // Types the text into the console key by key, then Enter.
    void TypeLine(const QString& text);
    void TypeText(const QString& text);
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Evaluates Tcl directly, outside the executor.
    QString Eval(const QString& script);

    MessageRecorder recorder;
    std::unique_ptr<TRecordingMessageReporter> reporter;
};
