/*
 * Keeps a transcript as one run of lines in two places: the first m_flushed lines sit in the
 * document, the rest wait in m_pending. AppendLine queues, Flush moves the queue over in a single
 * append, and GetLine reads from whichever side holds the index. Saving filters the whole run down
 * to its echoed commands.
 */
#include "app/textviews/TSECReportEdit.h"

#include <Qsci/qsciscintilla.h>

TSECReportEdit::TSECReportEdit(THVRDoc* owner) : TSECEdit(owner) {
    // The transcript is never edited: nothing to undo, no history to keep.
    Editor().SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
}

void TSECReportEdit::AppendLine(const QString& text, std::uint8_t markers) {
    m_pending.push_back({text, markers});
    // Each set bit is one marker: markers 5 raises the counts of markers 0 and 2. Waiting lines
    // are counted too.
    for (std::size_t marker = 0; marker < m_markerCounts.size(); ++marker)
        if (markers & (1u << marker))
            ++m_markerCounts[marker];
}

void TSECReportEdit::Flush() {
    if (m_pending.empty())
        return;
    QString batch;
    for (const Line& line : m_pending) {
        batch += line.text;
        batch += QLatin1Char('\n');
    }
    const QByteArray bytes = batch.toUtf8();
    Writable([this, &bytes] {
        Editor().SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()),
                               bytes.constData());
    });
    for (std::size_t i = 0; i < m_pending.size(); ++i)
        if (m_pending[i].markers != 0)
            AddLineMarkers(m_flushed + static_cast<int>(i), m_pending[i].markers);
    m_flushed += static_cast<int>(m_pending.size());
    m_pending.clear();
}

void TSECReportEdit::Clear() {
    Writable([this] { Editor().SendScintilla(QsciScintillaBase::SCI_CLEARALL); });
    m_pending.clear();
    m_flushed = 0;
    m_markerCounts.fill(0);
}

// The index must be at least 0 and below GetReportLineCount().
TSECReportEdit::Line TSECReportEdit::GetLine(int index) const {
    if (index >= m_flushed)
        return m_pending[static_cast<std::size_t>(index - m_flushed)];
    return {GetLineText(index), static_cast<std::uint8_t>(GetLineMarkers(index))};
}

QString TSECReportEdit::WriteLines() const {
    QString out;
    for (int i = 0; i < GetReportLineCount(); ++i) {
        const QString text = GetLine(i).text;
        if (text.startsWith(QLatin1String("->")))
            out += text.mid(2) + QLatin1Char('\n');
    }
    return out;
}

bool TSECReportEdit::SaveCommandFile(const QString& path, QString& error) {
    return WriteFile(path, error);
}

QByteArray TSECReportEdit::GetFileBytes() {
    return WriteLines().toUtf8();
}
