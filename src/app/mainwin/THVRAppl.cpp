#include "app/mainwin/THVRAppl.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/UpdatePump.h"
#include "app/registry/registry.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TranscriptOutput.h"
#include "engine/api/zorovure.h"

#include <QApplication>
#include <cstdio>

namespace {
THVRAppl* g_application = nullptr;
bool g_appInitialized = false;
// Output before an application object exists still needs a home.
THVRApplContext& FallbackContext() {
    static THVRApplContext context;
    return context;
}
} // namespace

THVRAppl::THVRAppl() {
    g_application = this;
    vorta_init_mem_and_stdhandles(stdin, stdout, stderr);
}

THVRAppl::~THVRAppl() {
    g_appInitialized = false;
    vorta_reset_IO_handler();
    vorta_reset_YAP_IO_handler();
    if (g_application == this)
        g_application = nullptr;
}

THVRAppl* THVRAppl::Instance() {
    return g_application;
}

void THVRAppl::RegisterEngineHandlers() {
    util_set_IO_handler(&TranscriptIOHandler);
    util_set_YAP_IO_handler(&StatusIOHandler);
    vorta_util_set_IO_handler(&TranscriptIOHandler);
    vorta_util_set_YAP_IO_handler(&StatusIOHandler);
    vorta_util_register_update_handler(&UpdatePump);
}

bool THVRAppl::InitInstance() {
    RegisterEngineHandlers();
    SetAppInitialized(true);
    m_mainWindow = new THVRMainWin();
    m_mainWindow->IncrementBusy();
    m_mainWindow->resize(1024, 768);
    m_mainWindow->show();
    m_mainWindow->GetReportDoc(false);
    m_mainWindow->ShowReportWindow();
    if (TMDIReportWin* history = m_mainWindow->GetHistoryFrame()) {
        history->showMaximized();
        history->ActivateConsolePane();
    }
    ReportInstallRoot();
    m_mainWindow->RunProductSetup();
    m_mainWindow->DecrementBusy();
    return true;
}

void THVRAppl::ReportInstallRoot() {
    QString root = GetQuasmirRootVariable();
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (root.isEmpty())
        util_printf("%s", "WARNING, system variable QUASMIR not set\r\n");
    else
        util_printf("Info: system variable QUASMIR set to \"%s\"\r\n", root.toUtf8().constData());
}

void THVRAppl::AppendPendingOutput(const QString& text) {
    Context().pendingOutput += text;
}

QString THVRAppl::GetPendingOutput() {
    return Context().pendingOutput;
}

void THVRAppl::ClearPendingOutput() {
    Context().pendingOutput.clear();
}

void THVRAppl::SetExitFlag(int flag) {
    Context().exitFlag = flag;
}

int THVRAppl::GetExitFlag() {
    return Context().exitFlag;
}

bool IsAppInitialized() {
    return g_appInitialized;
}

void SetAppInitialized(bool initialized) {
    g_appInitialized = initialized;
}

THVRApplContext& THVRAppl::Context() {
    return g_application ? g_application->m_context : FallbackContext();
}
