#pragma once

#include "app/textviews/LineMarkers.h"
#include "app/textviews/TSECEdit.h"

#include <array>
#include <cstdint>
#include <vector>

// The transcript's text model: lines as they arrive with their markers.
// Lines wait in the model until the next batch (Flush) puts them into the
// document all at once, so thousands of output lines cost one update of the
// views. Saving it writes only the echoed commands (a Tcl command file).
class TSECReportEdit : public TSECEdit {
    Q_OBJECT
public:
    struct Line {
        QString text;
        std::uint8_t markers = 0;
    };

    explicit TSECReportEdit(THVRDoc* owner = nullptr);

    void AppendLine(const QString& text, std::uint8_t markers);
    // The waiting lines go into the document with their markers.
    void Flush();
    void Clear();

    // Transcript lines, the waiting ones included (the document's line count,
    // TSECEdit::GetLineCount, holds only the shown ones and an empty last line).
    int GetLineCount() const = delete;
    int GetReportLineCount() const { return m_flushed + static_cast<int>(m_pending.size()); }
    int GetFlushedLineCount() const { return m_flushed; }
    Line GetLine(int index) const;
    // Number of lines that carry the marker.
    int GetMarkerCount(int marker) const { return m_markerCounts[static_cast<std::size_t>(marker)]; }

    // The command file: every line that begins with "->", without the "->".
    QString WriteLines() const;
    bool SaveCommandFile(const QString& path, QString& error);
    QByteArray GetFileBytes() override;

private:
    std::vector<Line> m_pending;
    int m_flushed = 0;
    std::array<int, 4> m_markerCounts{};
};
