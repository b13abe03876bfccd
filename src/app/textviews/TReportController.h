#pragma once

#include "app/textviews/TController.h"

#include <QPoint>
#include <QString>

class THVRReportDoc;
class THVRReportView;

// Menu command ids of the transcript.
namespace report_cmd {
constexpr int kSaveCommandFile = 29041;
constexpr int kClearTranscript = 31540;
constexpr int kOpenFileAtLine = 40073;
} // namespace report_cmd

// The transcript's controller: adds the lines to the model and acts on them:
// opens the source file a message names at its line, traces that line to an
// outside tool, saves the echoed commands as a Tcl file, clears the transcript.
class TReportController : public TController {
public:
    explicit TReportController(THVRReportView* view);

    // One transcript line: recorded as a file message when it names a source
    // line, stored with its markers. The views show it at their next update.
    static void AddLine(THVRReportDoc* doc, const QString& line);

    THVRReportDoc* GetReportDocument() const;
    bool ShowContextMenu(QMenu& menu) override;

    // Writes the echoed commands to the file; false when there are none or
    // the file cannot be written.
    bool SaveCommandFile(const QString& path);
    // The "Save Command File" command: asks for the file.
    void OnSaveCommandFile();
    void OnClearTranscript();
    virtual void ClearAll();

    // The caret line's file message: file, line and message.
    bool GetCaretLineFileInfo(QString& file, int& line, QString& message) const;
    // The selection, when it lies on one line and names a readable file.
    bool GetSelectedFileName(QString& path) const;
    // Opens the caret line's file at its line (the line limited to the
    // file's, and selected), else the selected file.
    void OnOpenFileAtLine();
    // The word under the pointer is selected, then its line's file opened.
    void OnLButtonDblClk(const QPoint& point);
    // The caret line's location to an outside tool; a beep when it is not handled.
    void SendCrossProbe(const QString& toolName, int kind);

private:
    THVRReportView* ReportView() const;
};
