/*
 * Runs the real application inside the test process and works it as a user would. Frame() is the
 * centre: it starts the application if there is no main frame, and the other helpers reach the
 * document, the console and the interpreter through it. Typed input goes to the console as key
 * events, and results are read from the report model. The frame outlives the single test, so SetUp
 * and TearDown clean its contents, and the suite's end closes it.
 */
#include "app/mainwin/running_app.h"

#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TTCLView.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <unistd.h>

namespace {

THVRAppl& Application() {
    // Made at the first call and kept until the process ends, so a restarted frame belongs to the
    // same application object.
    static THVRAppl application;
    return application;
}

} // namespace

bool MessageRecorder::eventFilter(QObject* watched, QEvent* e) {
    // The type has to be checked before the cast, since every event of the watched object passes
    // through here.
    if (e->type() == THVRMessageEvent::EventType()) {
        auto* message = static_cast<THVRMessageEvent*>(e);
        messages.append({message->Message(), message->WParam(), message->LParam()});
    }
    // The base class filters nothing out, so recorded messages still reach the frame.
    return QObject::eventFilter(watched, e);
}

QList<RecordedMessage> MessageRecorder::Of(unsigned message) const {
    QList<RecordedMessage> found;
    for (const RecordedMessage& m : messages)
        if (m.message == message)
            found.append(m);
    return found;
}

void RunningAppTest::SetUpTestSuite() {
    // Static, so that suites sharing this fixture in one process also share the folder.
    static const std::string folder = halvaro_test::MakeScratchDir("running-app");
    ASSERT_EQ(chdir(folder.c_str()), 0);
}

void RunningAppTest::TearDownTestSuite() {
    // The frame is the document windows' host: other tests must not find it.
    if (THVRMainWin* frame = GetMainWin())
        frame->CloseFrame(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vorta_reset_IO_handler();
    vorta_reset_YAP_IO_handler();
    vorta_util_register_update_handler(nullptr);
    SetAppInitialized(false);
}

void RunningAppTest::SetUp() {
    THVRAppl::RegisterEngineHandlers();
    SetAppInitialized(true);
    // Created before the first call of Frame(), which may start the application, so that message
    // boxes shown during the start are recorded too.
    reporter = std::make_unique<TRecordingMessageReporter>();
    Frame()->installEventFilter(&recorder);
    Doc()->ClearTranscript();
    // Every test starts with an empty console that has no history yet.
    Console()->clear();
    Console()->GetController()->Reset();
}

void RunningAppTest::TearDown() {
    // Asks GetMainWin() and not Frame(), which would start a new frame after a test that closed
    // it.
    if (THVRMainWin* frame = GetMainWin()) {
        // The design and the libraries a test read would be the next test's.
        Tcl_EvalEx(frame->GetInterp(), "clean_all", -1, TCL_EVAL_GLOBAL);
        frame->removeEventFilter(&recorder);
    }
    reporter.reset();
}

THVRMainWin* RunningAppTest::Frame() {
    if (!GetMainWin()) {
        // A closed frame may still be waiting for its deletion; that is finished before the
        // application starts again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        THVRAppl::SetExitFlag(0);
        Application().InitInstance();
    }
    return GetMainWin();
}

THVRReportDoc* RunningAppTest::Doc() {
    return Frame()->GetReportDoc(false);
}

TTCLView* RunningAppTest::Console() {
    return Frame()->GetConsoleView();
}

QStringList RunningAppTest::Lines(int from) {
    QStringList lines;
    const TSECReportEdit* model = Doc()->GetModel();
    for (int i = from; i < model->GetReportLineCount(); ++i)
        lines << model->GetLine(i).text;
    return lines;
}

int RunningAppTest::LineCount() {
    return Doc()->GetModel()->GetReportLineCount();
}

std::uint8_t RunningAppTest::MarkersOf(const QString& line) {
    const TSECReportEdit* model = Doc()->GetModel();
    // Searched from the end, so that of several equal lines the latest one counts.
    for (int i = model->GetReportLineCount() - 1; i >= 0; --i)
        if (model->GetLine(i).text == line)
            return model->GetLine(i).markers;
    ADD_FAILURE() << "no transcript line " << line.toStdString();
    return 0;
}

void RunningAppTest::TypeText(const QString& text) {
    for (QChar c : text) {
        // The key code is 0 and only the text carries the character. PressKey() does the opposite
        // and sends a code without text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(Console(), &press);
    }
}

void RunningAppTest::TypeLine(const QString& text) {
    TypeText(text);
    PressKey(Qt::Key_Return);
}

void RunningAppTest::PressKey(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(Console(), &press);
}

QString RunningAppTest::Eval(const QString& script) {
    Tcl_Interp* interp = Frame()->GetInterp();
    // The return code is not looked at: after an error the interpreter's result is the error
    // message, and the caller gets that as the string.
    Tcl_EvalEx(interp, script.toUtf8().constData(), -1, TCL_EVAL_GLOBAL);
    return QString::fromUtf8(Tcl_GetStringResult(interp));
}
