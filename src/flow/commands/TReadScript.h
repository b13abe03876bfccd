#pragma once

#include "options/TInputFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class TOptions;

// The read script of the project's input files: a "load_library" line per
// source technology, then one "read" line per file of a mixed-language design
// with an "elaborate" line after them, else one "read" line per library and
// format (design files, then timing files) and a "source" line per constraint
// file. Groups follow the order in which their first file is listed, so a
// VHDL library is analysed before the files that use it.
class TReadScript {
public:
    explicit TReadScript(const TOptions& options) : m_options(options) {}

    void Build(QStringList& out) const;
    // The line that reads files of one library and format; constraint files
    // are sourced.
    QString ReadLine(const QList<TInputFile>& files) const;
    static QList<QList<TInputFile>> GroupByLibraryAndFormat(const QList<TInputFile>& files);

private:
    void AppendMixedLanguage(QStringList& out) const;
    void AppendByFormat(QStringList& out, bool technologyLoaded) const;

    const TOptions& m_options;
};
