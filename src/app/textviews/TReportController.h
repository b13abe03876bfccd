#pragma once

#include <QString>

class THVRReportDoc;
class THVRReportView;

// The transcript's controller: adds the lines to the model and acts on them.
class TReportController {
public:
    explicit TReportController(THVRReportView* view) : m_view(view) {}

    // One transcript line: recorded as a file message when it names a source
    // line, stored with its markers. The views show it at their next update.
    static void AddLine(THVRReportDoc* doc, const QString& line);

    // Writes the echoed commands to the file; false when there are none or
    // the file cannot be written.
    bool SaveCommandFile(const QString& path);
    // The "Save Command File" command: asks for the file.
    void OnSaveCommandFile();
    void ClearAll();

private:
    THVRReportView* m_view;
};
