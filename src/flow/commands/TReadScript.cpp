/*
 * Writes the Tcl lines that load a project's input files, in the order the engine has to see them.
 * Build sends the source technologies first and then takes one of two paths: file by file for a
 * mixed-language design, or group by group otherwise. Both paths make their lines through
 * ReadLine, which chooses between read and source and decides whether elaboration is held back.
 * The object keeps only a reference to the options, which must outlive it.
 */
#include "flow/commands/TReadScript.h"

#include "options/TDeviceOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "app/gui_util/TclValueText.h"

namespace {

bool IsWork(const QString& library) {
    return library.compare(QLatin1String("work"), Qt::CaseInsensitive) == 0;
}

// A library name in double quotes, as the read command's -technology takes
// it; escaped instead where quotes would not keep it one plain word.
QString QuotedLibrary(const QString& name) {
    const QString word = TclValueText(name);
    return word == name ? QLatin1Char('"') + name + QLatin1Char('"') : word;
}

} // namespace

void TReadScript::Build(QStringList& out) const {
    const QList<TInputFile>& files = m_options.GetFileOptions().GetFileLists().GetInputFiles();
    QStringList technologies;
    TFileLists::GetSourceTechnologies(technologies, files, false);
    for (const QString& technology : technologies)
        out.append(QStringLiteral("load_library ") + TclValueText(technology));
    // The second path is told whether a technology was loaded above, so that it does not add the
    // target library on top.
    if (m_options.IsMixedLanguage())
        AppendMixedLanguage(out);
    else
        AppendByFormat(out, !technologies.isEmpty());
}

void TReadScript::AppendMixedLanguage(QStringList& out) const {
    const TFileLists& lists = m_options.GetFileOptions().GetFileLists();
    QString library;
    // Files are read singly to keep their listed order across languages. The last library other
    // than work wins: files in work, liba and libb end in "elaborate -work libb".
    for (const TInputFile& file : lists.GetInputFiles()) {
        out.append(ReadLine({file}));
        if (!IsWork(file.GetLibrary()))
            library = file.GetLibrary();
    }
    // With elaboration switched off the files are only read.
    if (!lists.m_runElaborate.GetBool())
        return;
    QString line = QStringLiteral("elaborate ");
    if (!library.isEmpty())
        line += QStringLiteral("-work ") + TclValueText(library);
    out.append(line);
}

void TReadScript::AppendByFormat(QStringList& out, bool technologyLoaded) const {
    const QList<QList<TInputFile>> groups =
        GroupByLibraryAndFormat(m_options.GetFileOptions().GetFileLists().GetInputFiles());
    const QString library = m_options.GetDeviceOptions().GetLibraryName();
    // Without a chosen technology there is nothing to load.
    if (m_options.IsNetlistWithTiming() && !technologyLoaded && !library.isEmpty())
        out.append(QStringLiteral("load_library ") + TclValueText(library));
    // Three passes put design files first, then timing files, then constraints, whatever the
    // listed order. Testing the first file is enough, since a group shares one format.
    for (const QList<TInputFile>& group : groups)
        if (group.first().IsDesignFile(true))
            out.append(ReadLine(group));
    for (const QList<TInputFile>& group : groups)
        if (group.first().IsTimingFile())
            out.append(ReadLine(group));
    // Tcl's source takes one script at a time, so constraint files get a line each instead of one
    // per group.
    for (const QList<TInputFile>& group : groups)
        if (group.first().IsConstraintFile())
            for (const TInputFile& file : group)
                out.append(ReadLine({file}));
}

QString TReadScript::ReadLine(const QList<TInputFile>& files) const {
    const TFileOptions& fileOptions = m_options.GetFileOptions();
    if (!files.isEmpty() && files.first().IsConstraintFile())
        return QStringLiteral("source ") + fileOptions.BuildReadArgs(files);
    QString line = QStringLiteral("read ");
    QString library;
    // library is filled by this call and is used only when the call returns true.
    if (TDeviceOptions::IsTargetLibraryLoaded(m_options.GetManufacturer(), m_options.GetFamily(), library))
        line += QStringLiteral("-technology ") + QuotedLibrary(library) + QLatin1Char(' ');
    // A mixed-language design is never elaborated while reading, because AppendMixedLanguage adds
    // one elaborate line after the last file.
    if (m_options.IsMixedLanguage() || !fileOptions.GetFileLists().m_runElaborate.GetBool())
        line += QStringLiteral("-dont_elaborate ");
    return line + fileOptions.BuildReadArgs(files);
}

QList<QList<TInputFile>> TReadScript::GroupByLibraryAndFormat(const QList<TInputFile>& files) {
    QList<QList<TInputFile>> groups;
    QStringList keys;
    for (const TInputFile& file : files) {
        // With a and c as VHDL and b as Verilog, all in work and listed a, b, c, the groups are
        // {a, c} and {b}.
        const QString key = file.GetLibrary() + QLatin1Char('_') + file.GetFormatName();
        const qsizetype index = keys.indexOf(key);
        // keys and groups grow together, so a key's position is also its group's position.
        if (index >= 0) {
            groups[index].append(file);
        } else {
            keys.append(key);
            groups.append({file});
        }
    }
    return groups;
}
