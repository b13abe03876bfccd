#pragma once

#include <QString>

// A location in a source file: the file and a range of lines.
class TGuiHdlTextInfo {
public:
    TGuiHdlTextInfo(const QString& file, int line) : TGuiHdlTextInfo(file, line, line) {}
    TGuiHdlTextInfo(const QString& file, int firstLine, int lastLine)
        : m_file(file), m_firstLine(firstLine), m_lastLine(lastLine) {}
    virtual ~TGuiHdlTextInfo() = default;

    const QString& GetFileName() const { return m_file; }
    int GetFirstLine() const { return m_firstLine; }
    int GetLastLine() const { return m_lastLine; }

    bool operator==(const TGuiHdlTextInfo& other) const {
        return m_file == other.m_file && m_firstLine == other.m_firstLine && m_lastLine == other.m_lastLine;
    }

private:
    QString m_file;
    int m_firstLine;
    int m_lastLine;
};
