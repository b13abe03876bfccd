#include "app/textviews/TSECReportEdit.h"

#include <QFile>

namespace {

bool HasErrorWord(const QString& line) {
    static const QLatin1String word("Error");
    for (qsizetype at = line.indexOf(word); at >= 0; at = line.indexOf(word, at + 1)) {
        qsizetype next = at + word.size();
        if (next < line.size()) {
            QChar c = line.at(next);
            if (c == QLatin1Char(' ') || c == QLatin1Char(':') || c == QLatin1Char(',') ||
                c == QLatin1Char(';'))
                return true;
        }
    }
    return false;
}

} // namespace

std::uint8_t ClassifyTranscriptLine(const QString& line) {
    std::uint8_t markers = 0;
    if (HasErrorWord(line))
        markers |= 1u << kMarkerError;
    if (line.contains(QLatin1String("Warning")) || line.contains(QLatin1String("warning")))
        markers |= 1u << kMarkerWarning;
    else if (line.contains(QLatin1String("Info")))
        markers |= 1u << kMarkerInfo;
    else if (line.startsWith(QLatin1String("->")))
        markers |= 1u << kMarkerCommand;
    return markers;
}

void TSECReportEdit::AppendLine(const QString& text, std::uint8_t markers) {
    m_lines.push_back({text, markers});
    for (std::size_t marker = 0; marker < m_markerCounts.size(); ++marker)
        if (markers & (1u << marker))
            ++m_markerCounts[marker];
}

void TSECReportEdit::Clear() {
    m_lines.clear();
    m_markerCounts.fill(0);
    ++m_generation;
}

QString TSECReportEdit::WriteLines() const {
    QString out;
    for (const Line& line : m_lines)
        if (line.text.startsWith(QLatin1String("->")))
            out += line.text.mid(2) + QLatin1Char('\n');
    return out;
}

bool TSECReportEdit::SaveCommandFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bytes = WriteLines().toUtf8();
    return file.write(bytes) == bytes.size();
}
