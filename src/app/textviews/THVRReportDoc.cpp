#include "app/textviews/THVRReportDoc.h"

#include "app/gui_util/tcleval.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TPendingOutput.h"
#include "app/textviews/TTCLView.h"
#include "app/textviews/TranscriptOutput.h"
#include "engine/api/zorovure.h"

#include <QDir>
#include <QPointer>

namespace {
// Short enough to look live, long enough to batch thousands of lines per paint.
constexpr int kViewUpdateDelayMs = 30;
} // namespace

THVRReportDoc::THVRReportDoc() {
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(kViewUpdateDelayMs);
    connect(&m_updateTimer, &QTimer::timeout, this, [this] { UpdateAllViews(); });
    vorta_register_interpreter(&TclEvalJoinedCommand);
}

THVRReportDoc::~THVRReportDoc() = default;

bool THVRReportDoc::OnNewDocument() {
    InitModel();
    return TDocument::OnNewDocument();
}

void THVRReportDoc::InitModel() {
    m_partialLine = TPendingOutput::Take();
    m_flushPending = !m_partialLine.isEmpty();
    SetPathName(QDir::current().absoluteFilePath(QStringLiteral("quasmir.inf")), false);
    SetTitle(QStringLiteral("Information"));
    if (TTCLView* console = GetConsoleView())
        console->clear();
    m_model.Clear();
    m_model.SetReadOnly(true);
    UpdateAllViews();
}

bool THVRReportDoc::CanCloseFrame(TMdiChildFrame* frame) {
    (void)frame;
    return false;
}

template <class View> View* THVRReportDoc::FindView() const {
    for (TView* view : GetViews())
        if (auto* found = dynamic_cast<View*>(view))
            return found;
    return nullptr;
}

TTCLView* THVRReportDoc::GetConsoleView() const {
    return FindView<TTCLView>();
}

THVRReportView* THVRReportDoc::GetReportView() const {
    return FindView<THVRReportView>();
}

void THVRReportDoc::ClearTranscript() {
    m_model.SetReadOnly(false);
    m_model.Clear();
    m_model.SetReadOnly(true);
    UpdateAllViews();
}

void THVRReportDoc::UpdateAllViews() {
    m_updateTimer.stop();
    TDocument::UpdateAllViews(nullptr);
}

void THVRReportDoc::ScheduleViewUpdate() {
    if (!m_updateTimer.isActive())
        m_updateTimer.start();
}

// Showing a line may pump events, and an event may close the transcript.
void THVRReportDoc::AppendText(const QString& text, bool error) {
    QPointer<THVRReportDoc> guard(this);
    if (error)
        SetExtraMarkers(1u << kMarkerError);
    AppendTranscriptText(this, text);
    if (guard)
        SetExtraMarkers(0);
}
