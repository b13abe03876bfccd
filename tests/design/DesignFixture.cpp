/*
 * Runs the whole application inside the test process and gives each test an emptied design to read
 * files into. The main window is made by a SetUp that finds none and is reused by later tests
 * until the suite's tear-down closes it. Tests run Tcl through Eval, the read helpers then
 * announce the changed design with a tool message, and views and instances are looked up by path.
 * Eval and Transcript go through frame, so they work only after SetUp has stored it.
 */
#include "DesignFixture.h"

#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TSECReportEdit.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "common/test_environment.h"
#include "design/content/TDesignContentProvider.h"
#include "engine/api/zorovure.h"

#include <QCoreApplication>
#include <tcl.h>
#include <unistd.h>

namespace {

// Built on first use and kept until the process ends; when a later suite finds no main window,
// this same object is initialised again.
THVRAppl& Application() {
    static THVRAppl application;
    return application;
}

} // namespace

void DesignTest::SetUpTestSuite() {
    // Static, so all suites of the process share one scratch folder, and relative file names
    // resolve inside it.
    static const std::string folder = halvaro_test::MakeScratchDir("design");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    TDesignContentProvider::Install();
}

void DesignTest::TearDownTestSuite() {
    if (THVRMainWin* main = GetMainWin())
        main->CloseFrame(true);
    // No event loop is running here, so objects given to deleteLater would linger unless their
    // deletion is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vorta_reset_IO_handler();
    vorta_reset_YAP_IO_handler();
    vorta_util_register_update_handler(nullptr);
    SetAppInitialized(false);
}

void DesignTest::SetUp() {
    THVRAppl::RegisterEngineHandlers();
    SetAppInitialized(true);
    reporter = std::make_unique<TRecordingMessageReporter>();
    if (GetMainWin() == nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        THVRAppl::SetExitFlag(0);
        Application().InitInstance();
    }
    frame = GetMainWin();
    ASSERT_NE(frame, nullptr);
    int code = TCL_OK;
    Eval(QStringLiteral("clean_all"), &code);
    ASSERT_EQ(code, TCL_OK);
    SendDesignChanged();
    // Taken last, so that what start-up and clean_all printed stays out of Transcript.
    m_firstLine = frame->GetReportDoc(false)->GetModel()->GetReportLineCount();
}

void DesignTest::TearDown() {
    if (TDalManager* manager = GetDalManager())
        manager->Unlock();
    reporter.reset();
}

QString DesignTest::FixturePath(const QString& name) {
    return QStringLiteral(HALVARO_TEST_DATA_DIR "/fixtures/") + name;
}

QString DesignTest::DemoPath(const QString& name) {
    return QStringLiteral(HALVARO_INSTALL_ROOT "/demo/") + name;
}

// A failing script raises no test failure here: the error text comes back like any other result,
// and only the code tells them apart.
QString DesignTest::Eval(const QString& script, int* code) {
    Tcl_Interp* interp = frame->GetInterp();
    const int result = Tcl_EvalEx(interp, script.toUtf8().constData(), -1, TCL_EVAL_GLOBAL);
    if (code != nullptr)
        *code = result;
    return QString::fromUtf8(Tcl_GetStringResult(interp));
}

void DesignTest::ReadFixture(const QString& name, const QString& top) {
    int code = TCL_OK;
    // The braces keep a path with blanks in it one word for Tcl.
    const QString answer =
        Eval(QStringLiteral("read -format Verilog -design %1 {%2}").arg(top, FixturePath(name)), &code);
    ASSERT_EQ(code, TCL_OK) << answer.toStdString();
    SendDesignChanged();
}

void DesignTest::ReadDemo() {
    int code = TCL_OK;
    QString answer = Eval(QStringLiteral("read -format VHDL -dont_elaborate { %1 %2 }")
                              .arg(DemoPath("traffic.vhd"), DemoPath("blink.vhd")),
                          &code);
    ASSERT_EQ(code, TCL_OK) << answer.toStdString();
    // The design is announced once, after this second read, so no tool is told of the state
    // between the two.
    answer = Eval(QStringLiteral("read -format Verilog -design demo_top { %1 %2 }")
                      .arg(DemoPath("fifo.v"), DemoPath("demo_top.v")),
                  &code);
    ASSERT_EQ(code, TCL_OK) << answer.toStdString();
    SendDesignChanged();
}

void DesignTest::SendDesignChanged() {
    TDalMessage message(QStringLiteral("*"), DalMsgDesignChanged);
    message.SendTo(QStringLiteral("*"));
}

QStringList DesignTest::Transcript() const {
    QStringList lines;
    const TSECReportEdit* model = frame->GetReportDoc(false)->GetModel();
    for (int i = m_firstLine; i < model->GetReportLineCount(); ++i)
        lines << model->GetLine(i).text;
    return lines;
}

TDalContentView* DesignTest::View(const QString& cell, const QString& view) {
    return TDalContentView::FindByPath(QStringLiteral("/sx0/work/%1/%2").arg(cell, view));
}

// With the default top, "u3.u2.u1" becomes /sx0/work/hierarchy/rtl/u3.u2.u1.
TDalContentInstance* DesignTest::Instance(const QString& relativeName, const QString& top) {
    return TDalContentInstance::FindByPath(QStringLiteral("/sx0/work/%1/rtl/%2").arg(top, relativeName));
}
