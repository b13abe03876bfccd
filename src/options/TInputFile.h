#pragma once

#include "app/gui_util/FileFormat.h"

#include <QString>
#include <QStringList>

// One entry of the project's input-file list.
class TInputFile {
public:
    TInputFile() = default;
    TInputFile(const QString& path, const int& sourceTechnology, const QString& library);

    const QString& GetPath() const { return m_path; }
    const QString& GetLibrary() const { return m_library; }
    void SetLibrary(const QString& library) { m_library = library; }
    int GetSourceTechnology() const { return m_sourceTechnology; }
    void SetSourceTechnology(int id) { m_sourceTechnology = id; }
    int GetFormat() const { return m_format; }
    void SetFormat(int code) { m_format = code; }
    int GetResolvedFormat() const { return ResolveFileFormat(m_path, m_format); }
    QString GetFormatName() const { return GetFileFormatName(GetResolvedFormat()); }
    QString GetStoredFormatName() const { return GetFileFormatName(m_format); }
    QString GetFileName() const;
    // The catalogue's display title (byTitle) or library name of the source
    // technology; empty for none and for one the catalogue does not hold.
    void GetSourceTechnology(QString& out, bool byTitle) const;
    // The lines of the file-list tip: name, path, a rule, library, source
    // technology ("None" without one) and the resolved format.
    void GetInfoLines(QStringList& out) const;
    // The path with "/" separators, quoted when it holds a blank.
    QString GetTclPath() const;

    bool IsDesignFile(bool includeXdb) const;
    bool IsTimingFile() const;
    bool IsConstraintFile() const;

    // path;library;technology;format; as stored in project files; the path
    // may hold ";" (the library may not).
    QString ToText() const;
    bool FromText(const QString& text);
    bool operator==(const TInputFile& other) const;

private:
    QString m_path;
    QString m_library;
    int m_sourceTechnology = 0;
    int m_format = kFormatUndetermined;
};

// The record's text form, in the family of the value-text conversions.
QString InputFileToText(const TInputFile& record);
QString InputFileToString(const TInputFile& record);
QString& AssignInputFileText(QString& text, const TInputFile& record);
bool TextToInputFile(const QString& text, TInputFile& record);
