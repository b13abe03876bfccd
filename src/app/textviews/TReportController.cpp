/*
 * Stores transcript lines with their markers and lets the user act on the line under the caret.
 * AddLine is static and needs only the document; it parses a line once to report a file message,
 * and no location is kept here. The commands therefore parse the caret line's text again through
 * GetCaretLineFileInfo, with the same ParseFileLine. The constructor ties the command ids to the
 * handlers, and ShowContextMenu offers the ones that suit the caret line or, failing that, the
 * selection.
 */
#include "app/textviews/TReportController.h"

#include "app/docview/StandardCommandIds.h"
#include "app/docview/TFrameHost.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TFileChooser.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/textviews/TEditController.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TranscriptOutput.h"
#include "app/toolframe/CrossProbing.h"
#include "app/toolframe/TDalContentProvider.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolBase.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>

TReportController::TReportController(THVRReportView* view) : TController(view) {
    OnCommandId(report_cmd::kSaveCommandFile, [this] { OnSaveCommandFile(); });
    OnCommandId(report_cmd::kClearTranscript, [this] { OnClearTranscript(); });
    OnCommandId(report_cmd::kOpenFileAtLine, [this] { OnOpenFileAtLine(); });
    OnCommandId(text_cmd::kTraceToCorbel,
                [this] { SendCrossProbe(QStringLiteral("Corbel Interface"), DalMsgCrossProbeCorbel); });
    OnCommandId(text_cmd::kTraceToCrossProbeTool, [this] {
        SendCrossProbe(QStringLiteral("CrossProbe Interface"), DalMsgCrossProbeSourceQuillet);
    });
    // Both ids get a handler that does nothing besides the disabled state, so a call that arrives
    // by another way than the menu changes no text here.
    for (int id : {std_cmd::kEditPaste, std_cmd::kEditReplace}) {
        OnCommandId(id, [] {});
        OnUpdateCommandId(id, [](TCmdUI& ui) {
            ui.EnableOrNeed(false, QStringLiteral("Needs a text that can be changed"));
        });
    }
}

THVRReportView* TReportController::ReportView() const {
    // The cast is unchecked: it relies on the constructor accepting only a THVRReportView.
    return static_cast<THVRReportView*>(GetView());
}

THVRReportDoc* TReportController::GetReportDocument() const {
    return ReportView()->GetReportDocument();
}

void TReportController::AddLine(THVRReportDoc* doc, const QString& line) {
    QString file;
    QString message;
    int lineNumber = 0;
    if (ParseFileLine(line, file, lineNumber, message))
        if (TCommandHost* host = GetCommandHost())
            host->AddFileMessage(file, lineNumber, message);
    // Markers are bits, so the OR keeps those found in the text together with those the document
    // adds. An error (bit 0) on an echoed command (bit 3) gives 1 | 8 = 9. The line is stored
    // whether or not it named a file.
    doc->GetModel()->AppendLine(line, ClassifyTranscriptLine(line) | doc->GetExtraMarkers());
}

bool TReportController::ShowContextMenu(QMenu& menu) {
    if (!TController::ShowContextMenu(menu))
        return false;
    menu.addSeparator();
    AddCommand(menu, std_cmd::kFileSave, QStringLiteral("&Save"));
    AddCommand(menu, report_cmd::kSaveCommandFile, QStringLiteral("Save Command File"));
    menu.addSeparator();
    AddCommand(menu, report_cmd::kClearTranscript, QStringLiteral("Clear Transcript Window"));
    QString file;
    QString message;
    int line = 0;
    // Same order as in OnOpenFileAtLine, caret line first, so that the label names the file the
    // command will open.
    if (GetCaretLineFileInfo(file, line, message)) {
        menu.addSeparator();
        AddCommand(menu, report_cmd::kOpenFileAtLine,
                   QStringLiteral("Open file \"%1\" at line %2").arg(file).arg(line));
        AddCommand(menu, text_cmd::kTraceToCorbel, QStringLiteral("Trace to &Corbel"));
        // The name only completes the label; the command itself always asks for "CrossProbe
        // Interface". An empty name leaves the entry out.
        const QString tool = GetCrossProbeToolName();
        if (!tool.isEmpty())
            AddCommand(menu, text_cmd::kTraceToCrossProbeTool, QStringLiteral("Trace to ") + tool);
    } else if (GetSelectedFileName(file)) {
        menu.addSeparator();
        AddCommand(menu, report_cmd::kOpenFileAtLine, QStringLiteral("Open file \"%1\"").arg(file));
    }
    return true;
}

bool TReportController::SaveCommandFile(const QString& path) {
    THVRReportDoc* doc = GetReportDocument();
    QString error;
    // The count is tested first, so nothing is written when no line carries the command marker.
    // The error text is dropped: callers that want to show it go through OnSaveCommandFile.
    return doc && doc->GetModel()->GetMarkerCount(kMarkerCommand) > 0 &&
           doc->GetModel()->SaveCommandFile(path, error);
}

void TReportController::OnSaveCommandFile() {
    THVRReportDoc* doc = GetReportDocument();
    if (!doc || doc->GetModel()->GetMarkerCount(kMarkerCommand) == 0) {
        TMessageReporter::Error(QStringLiteral("No Commands to be saved"), GetView());
        return;
    }
    TFileRequest request;
    request.mode = TFileRequest::Mode::Save;
    request.title = QStringLiteral("Save Command File");
    request.filters = FileFiltersBothCases(QStringLiteral("TCL Files (*.tcl)|*.tcl|All Files (*.*)|*.*||"));
    const QStringList chosen = TFileChooser::Ask(request, GetView());
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    QString path = chosen.first();
    // A name typed without an extension gets one: "run" becomes "run.tcl", while "run.txt" stays
    // as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".tcl");
    QString error;
    if (!doc->GetModel()->SaveCommandFile(path, error))
        TMessageReporter::Error(QStringLiteral("Error: Could not write file \"%1\": %2").arg(path, error),
                                GetView());
}

void TReportController::OnClearTranscript() {
    // Goes through the virtual ClearAll so that a derived class's override also governs the menu
    // command.
    ClearAll();
}

void TReportController::ClearAll() {
    if (THVRReportDoc* doc = GetReportDocument())
        doc->ClearTranscript();
}

bool TReportController::GetCaretLineFileInfo(QString& file, int& line, QString& message) const {
    const TSECEdit* model = GetModel();
    if (!model)
        return false;
    int caretLine = 0;
    int caretColumn = 0;
    CaretPosition(caretLine, caretColumn);
    return ParseFileLine(model->GetLineText(caretLine), file, line, message);
}

bool TReportController::GetSelectedFileName(QString& path) const {
    int firstLine = 0, firstColumn = 0, lastLine = 0, lastColumn = 0;
    GetView()->getSelection(&firstLine, &firstColumn, &lastLine, &lastColumn);
    // QScintilla reports -1 for all four positions when nothing is selected. The other two tests
    // refuse a selection over several lines and an empty one.
    if (firstLine < 0 || firstLine != lastLine || firstColumn >= lastColumn)
        return false;
    const QString selected = GetView()->selectedText();
    // The selection is taken as it stands, without trimming. A relative name is looked up from the
    // process's current directory.
    const QFileInfo info(selected);
    if (selected.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    path = selected;
    return true;
}

void TReportController::OnOpenFileAtLine() {
    TFrameHost* host = TFrameHost::Current();
    if (!host)
        return;
    QString file;
    QString message;
    int line = 0;
    if (GetCaretLineFileInfo(file, line, message)) {
        // The opened document may be of another kind or have no text view; it then stays open
        // without a jump, and the selection is not tried.
        auto* document = dynamic_cast<THVRDoc*>(host->OpenDocumentFile(file));
        THVRView* view = document ? document->GetFirstTextView() : nullptr;
        if (!view)
            return;
        line = std::clamp(line, 1, std::max(document->GetModel()->GetLineCount(), 1));
        view->setCursorPosition(line - 1, 0);
        view->SelectLine(line);
        return;
    }
    if (GetSelectedFileName(file))
        host->OpenDocumentFile(file);
}

void TReportController::OnLButtonDblClk(const QPoint& point) {
    // Must come first: OnOpenFileAtLine works from the caret line and falls back on the selected
    // text.
    ReportView()->SelectWordAt(point);
    OnOpenFileAtLine();
}

void TReportController::SendCrossProbe(const QString& toolName, int kind) {
    TDalManager* manager = GetDalManager();
    if (!manager)
        return;
    TDalContentProvider* provider = TDalContentProvider::Current();
    // The tool is requested before the caret line is parsed. A missing tool or a line without a
    // location ends the call silently; the beep is kept for a message the tool did not handle.
    TDalToolBase* tool =
        manager->CreateTool(provider ? provider->GetRootContent() : nullptr, toolName, false, true, 0, 0);
    QString file;
    QString message;
    int line = 0;
    if (!tool || !GetCaretLineFileInfo(file, line, message))
        return;
    TDalMessage probe(tool->GetName(), kind);
    // Handed over by address, so it has to stay alive until ReceiveMessage has returned.
    TGuiHdlTextInfo location(file, line);
    probe.AddHdlTextInfo(&location);
    if (tool->ReceiveMessage(probe) != 0)
        QApplication::beep();
}
