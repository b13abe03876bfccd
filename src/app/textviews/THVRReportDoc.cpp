/*
 * Runs the transcript behind the History window, storing appended text in the report model and
 * refreshing the views in batches. ScheduleViewUpdate starts a one-shot timer whose timeout calls
 * UpdateAllViews; that flushes the model, refreshes the message marks of changed files and then
 * notifies the views. InitModel begins with the output collected before the document existed.
 */
#include "app/textviews/THVRReportDoc.h"

#include "app/docview/StandardCommandIds.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/tcleval.h"
#include "app/textviews/FileMessageMarks.h"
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

// The factory must create a TSECReportEdit, because GetModel casts to that type without a check.
THVRReportDoc::THVRReportDoc()
    : THVRDoc([](THVRDoc* owner) { return std::make_unique<TSECReportEdit>(owner); }),
      m_consoleModel(std::make_unique<TSECEdit>()) {
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(kViewUpdateDelayMs);
    connect(&m_updateTimer, &QTimer::timeout, this, [this] { UpdateAllViews(); });
    // The History window stays open as long as the frame.
    OnUpdateCommandId(std_cmd::kFileClose, [](TCmdUI& ui) {
        ui.EnableOrNeed(false, QStringLiteral("Needs a document window other than the History window"));
    });
    vorta_register_interpreter(&TclEvalJoinedCommand);
}

THVRReportDoc::~THVRReportDoc() = default;

bool THVRReportDoc::OnNewDocument() {
    // The base call below goes past THVRDoc, whose version would run InitModel a second time and
    // replace m_partialLine.
    InitModel();
    return TGuiDocument::OnNewDocument();
}

bool THVRReportDoc::InitModel(const QString& path, bool readOnly) {
    (void)path;
    (void)readOnly;
    m_partialLine = TPendingOutput::Take();
    m_flushPending = !m_partialLine.isEmpty();
    SetPathName(QDir::current().absoluteFilePath(QStringLiteral("quasmir.inf")), false);
    SetTitle(QStringLiteral("Information"));
    m_consoleModel->Reset();
    m_consoleModel->SetLanguage(QStringLiteral("TCL Files"));
    GetModel()->Clear();
    GetModel()->SetLanguage(QStringLiteral("Report Files"));
    GetModel()->SetReadOnly(true);
    UpdateAllViews();
    return true;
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
    GetModel()->Clear();
    UpdateAllViews();
}

void THVRReportDoc::UpdateAllViews() {
    // This update covers whatever the timer was waiting to show.
    m_updateTimer.stop();
    // Flushing comes before the views are notified, since the report view compares the flushed
    // line count to decide whether to scroll.
    GetModel()->Flush();
    TCommandHost* host = GetCommandHost();
    THVRMultiDocTemplate* docTemplate = GetDocTemplate();
    if (host && docTemplate && docTemplate->GetDocManager())
        if (TFileMessageIndex* index = host->GetFileMessageIndex())
            MarkChangedFileMessages(*docTemplate->GetDocManager(), *index);
    TDocument::UpdateAllViews(nullptr);
}

void THVRReportDoc::ScheduleViewUpdate() {
    // A running timer is not restarted, so steady output cannot postpone the update: requests at
    // 0, 10 and 20 ms share the one at 30 ms.
    if (!m_updateTimer.isActive())
        m_updateTimer.start();
}

// Showing a line may pump events, and an event may close the transcript.
QString THVRReportDoc::GetLastLine() const {
    const TSECReportEdit* model = GetModel();
    const int count = model ? model->GetReportLineCount() : 0;
    return count > 0 ? model->GetLine(count - 1).text : QString();
}

void THVRReportDoc::AppendText(const QString& text, bool error) {
    // Becomes null if the document is deleted during the append, in which case the reset below
    // must not touch its members.
    QPointer<THVRReportDoc> guard(this);
    if (error)
        SetExtraMarkers(1u << kMarkerError);
    AppendTranscriptText(this, text);
    // The markers go back to 0, not to their earlier value, so markers a caller had set do not
    // survive this call.
    if (guard)
        SetExtraMarkers(0);
}
