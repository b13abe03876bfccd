#include "app/textviews/THVRReportDoc.h"

#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRAppl.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TTCLView.h"
#include "engine/api/zorovure.h"

#include <QDir>

namespace {
// Short enough to look live, long enough to batch thousands of lines per paint.
constexpr int kViewUpdateDelayMs = 30;
} // namespace

THVRReportDoc::THVRReportDoc(QObject* parent) : QObject(parent) {
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(kViewUpdateDelayMs);
    connect(&m_updateTimer, &QTimer::timeout, this, &THVRReportDoc::UpdateAllViews);
    vorta_register_interpreter(&TclEvalJoinedCommand);
}

THVRReportDoc::~THVRReportDoc() = default;

void THVRReportDoc::InitModel() {
    m_partialLine = THVRAppl::GetPendingOutput();
    m_flushPending = !m_partialLine.isEmpty();
    THVRAppl::ClearPendingOutput();
    m_pathName = QDir::current().absoluteFilePath(QStringLiteral("quasmir.inf"));
    if (m_consoleView)
        m_consoleView->clear();
    m_model.Clear();
    m_model.SetReadOnly(true);
    UpdateAllViews();
}

void THVRReportDoc::AttachViews(THVRReportView* reportView, TTCLView* consoleView) {
    m_reportView = reportView;
    m_consoleView = consoleView;
}

TTCLView* THVRReportDoc::GetConsoleView() const {
    return m_consoleView;
}

THVRReportView* THVRReportDoc::GetReportView() const {
    return m_reportView;
}

void THVRReportDoc::ClearTranscript() {
    m_model.SetReadOnly(false);
    m_model.Clear();
    m_model.SetReadOnly(true);
    UpdateAllViews();
}

void THVRReportDoc::UpdateAllViews() {
    m_updateTimer.stop();
    if (m_reportView)
        m_reportView->OnUpdate();
}

void THVRReportDoc::ScheduleViewUpdate() {
    if (!m_updateTimer.isActive())
        m_updateTimer.start();
}
