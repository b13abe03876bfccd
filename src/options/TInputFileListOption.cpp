/*
 * Exchanges the project's input-file list with the engine as a Tcl list of design paths, while
 * keeping the library, technology and format that this text lacks. GetText writes the list and
 * SetText merges one back into the records.
 */
#include "options/TInputFileListOption.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TclValueText.h"
#include "options/TFileLists.h"

#include <QFileInfo>

TInputFileListOption::TInputFileListOption(const QString& name) : TArrayOption<TInputFile>(name) {}

void TInputFileListOption::GetText(QString& out) const {
    out = TFileLists::DesignFileListText(m_value);
}

bool TInputFileListOption::SetText(const QString& text) {
    if (IsSameText(GetText(), text))
        return true;
    QList<TInputFile> others;
    QList<TInputFile> designs;
    for (const TInputFile& record : m_value)
        (record.IsDesignFile(true) ? designs : others).append(record);
    QList<TInputFile> files;
    for (const QString& path : SplitTclList(text)) {
        const auto listed = std::find_if(designs.begin(), designs.end(),
                                         [&](const TInputFile& record) { return record.GetPath() == path; });
        if (listed != designs.end()) {
            files.append(*listed);
            // A matched record is taken out, so a path named twice can't reuse it. Matching is
            // exact and doesn't need the file to exist.
            designs.erase(listed);
        } else if (QFileInfo(path).isFile()) {
            files.append(TInputFile(MakeAbsolutePathFromCwd(path), 0, QStringLiteral("work")));
        }
    }
    // Design records the text didn't name are dropped: with designs a and b and another file c,
    // the text "b" leaves b, c.
    m_value = files + others;
    m_modified = true;
    return true;
}

bool TInputFileListOption::IsSameText(const QString& a, const QString& b) const {
    return SplitTclList(a) == SplitTclList(b);
}

QString TInputFileListOption::GetValueWord(const QString& text) const {
    return TclListValueText(text);
}
