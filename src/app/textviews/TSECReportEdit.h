#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Marker numbers shared by every text window.
enum TLineMarker : std::uint8_t { kMarkerError = 0, kMarkerWarning = 1, kMarkerInfo = 2, kMarkerCommand = 3 };

// The markers a transcript line carries, as a bit set of the numbers above.
std::uint8_t ClassifyTranscriptLine(const QString& line);

// The transcript's text model: lines as they arrive with their markers. Views
// show it in batches, so it keeps the lines itself; saving it writes only the
// echoed commands (a Tcl command file).
class TSECReportEdit {
public:
    struct Line {
        QString text;
        std::uint8_t markers = 0;
    };

    void AppendLine(const QString& text, std::uint8_t markers);
    void Clear();

    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    const Line& GetLine(int index) const { return m_lines[static_cast<std::size_t>(index)]; }
    // Number of lines that carry the marker.
    int GetMarkerCount(int marker) const { return m_markerCounts[static_cast<std::size_t>(marker)]; }
    // Bumped by Clear, so views know to start over.
    int GetGeneration() const { return m_generation; }

    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // The command file: every line that begins with "->", without the "->".
    QString WriteLines() const;
    bool SaveCommandFile(const QString& path) const;

private:
    std::vector<Line> m_lines;
    std::array<int, 4> m_markerCounts{};
    int m_generation = 0;
    bool m_readOnly = true;
};
