#pragma once

#include <QString>

// A location in a source file: the file as the engine or the editor names it
// and a range of lines, counted from 1.
class TGuiHdlTextInfo {
public:
    TGuiHdlTextInfo(const QString& file, int line) : TGuiHdlTextInfo(file, line, line) {}
    TGuiHdlTextInfo(const QString& file, int firstLine, int lastLine)
        : m_file(file), m_firstLine(firstLine), m_lastLine(lastLine) {}
    virtual ~TGuiHdlTextInfo() = default;

    // The file text as given.
    const QString& GetFile() const { return m_file; }
    // The part after the last "/", or after the last "\" when there is no "/".
    QString GetFileName() const;
    // The file text with "/" separators; with quote, in double quotes when it
    // holds a blank.
    QString GetPath(bool quote) const;
    int GetFirstLine() const { return m_firstLine; }
    int GetLastLine() const { return m_lastLine; }

    // A location with a file and lines in order that names the same file as
    // the path (canonical paths, case-sensitive).
    bool IsForFile(const QString& path) const;

    bool operator==(const TGuiHdlTextInfo& other) const {
        return m_file == other.m_file && m_firstLine == other.m_firstLine && m_lastLine == other.m_lastLine;
    }

private:
    QString m_file;
    int m_firstLine;
    int m_lastLine;
};
