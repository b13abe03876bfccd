/*
 * Builds the filter list of a file dialog, picks the filter for a document and completes a typed
 * name. BuildFileFilters collects template filters and fixed ones, with "All Files" last; the
 * selection and FilterForName both rely on that position. ToDialogFilter turns an entry into Qt's
 * form, while AppendFilterExtension works on the raw pattern with its semicolons.
 */
#include "app/toolframe/TDalFileFilters.h"

#include "app/docview/THVRMultiDocTemplate.h"

#include <QSet>

namespace {
// Adds nothing unless the template has both a filter name and an extension. The extension brings
// its own dot: ".vhd" becomes "*.vhd".
bool AppendTemplateFilter(TDalFileFilterList& list, const THVRMultiDocTemplate& docTemplate) {
    QString name;
    QString extension;
    if (!docTemplate.GetDocString(name, THVRMultiDocTemplate::filterName) || name.isEmpty() ||
        !docTemplate.GetDocString(extension, THVRMultiDocTemplate::filterExt) || extension.isEmpty()) {
        return false;
    }
    list.filters.append({name, QLatin1Char('*') + extension});
    return true;
}
// The document's own kind: its name's extension, else its template's filter,
// else "All Files", which keeps the name as typed.
int SaveModeFilterIndex(const TDalFileFilterList& list, const QString& name,
                        const THVRMultiDocTemplate* docTemplate) {
    // The typed extension wins over the template, so a name ending in ".tcl" selects the
    // constraint files whatever the document's kind.
    const int byName = FilterForName(list, name);
    if (byName >= 0) {
        return byName;
    }
    QString description;
    if (docTemplate != nullptr && docTemplate->GetDocString(description, THVRMultiDocTemplate::filterName)) {
        for (qsizetype i = 0; i < list.filters.size(); ++i) {
            if (!description.isEmpty() && list.filters[i].description == description) {
                return static_cast<int>(i);
            }
        }
    }
    return static_cast<int>(list.filters.size()) - 1;
}
} // namespace

// Descriptions carry their own pattern list ("VHDL Files (*.vhd;*.vhdl)"),
// which Qt would show beside the list it adds: the caption keeps the text
// before it.
QString TDalFileFilter::ToDialogFilter() const {
    QString caption = description;
    const qsizetype listStart = caption.lastIndexOf(QLatin1String(" ("));
    // Above 0 rather than -1, so a description that is nothing but a pattern list keeps its text.
    // "VHDL Files (*.vhd;*.vhdl)" is cut to "VHDL Files" and ends up as "VHDL Files (*.vhd
    // *.vhdl)".
    if (listStart > 0 && caption.endsWith(QLatin1Char(')')))
        caption.truncate(listStart);
    QString patterns = pattern;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return caption + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

TDalFileFilterList BuildFileFilters(const QList<THVRMultiDocTemplate*>& templates, bool open,
                                    THVRMultiDocTemplate* docTemplate, const QString& name) {
    TDalFileFilterList list;
    if (open && docTemplate != nullptr) {
        // If the template has no filter, selected stays 0, which is then "All Files", the sole
        // entry.
        if (AppendTemplateFilter(list, *docTemplate)) {
            list.selected = static_cast<int>(list.filters.size()) - 1;
        }
    } else {
        QSet<int> seen;
        bool first = true;
        for (THVRMultiDocTemplate* candidate : templates) {
            if (seen.contains(candidate->GetResourceId())) {
                continue;
            }
            // The id is noted even for the first template, which adds no filter, so later
            // templates with its id are skipped as well.
            seen.insert(candidate->GetResourceId());
            if (!first) {
                AppendTemplateFilter(list, *candidate);
            }
            first = false;
        }
        list.filters.append(
            {QStringLiteral("Constraint Files (*.ctr; *.tcl)"), QStringLiteral("*.ctr;*.tcl")});
        list.filters.append({QStringLiteral("History Files (*.his)"), QStringLiteral("*.his")});
    }
    list.filters.append({QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")});
    if (!open) {
        // Must come after "All Files" is appended, because the fallback index is the last entry.
        list.selected = SaveModeFilterIndex(list, name, docTemplate);
    }
    return list;
}

// Only the file name counts: a "." in a folder name ("first.last", ".local")
// is no extension. "*.*" has none to give.
QString AppendFilterExtension(const QString& name, const QString& pattern) {
    const qsizetype nameStart = name.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = name.indexOf(QLatin1Char('.'), nameStart);
    // The first dot of the file name decides: "top.v1" and ".profile" stay as they are, "top."
    // goes on to get an extension.
    if ((dot >= 0 && dot != name.size() - 1) || pattern == QLatin1String("*.*")) {
        return name;
    }
    QString extension = pattern;
    if (extension.startsWith(QLatin1Char('*'))) {
        extension.remove(0, 1);
    }
    if (extension.startsWith(QLatin1Char('.'))) {
        extension.remove(0, 1);
    }
    // With "*" and "." removed, "*.vhd;*.vhdl" reads "vhd;*.vhdl" here, and the first section is
    // "vhd".
    extension = extension.section(QLatin1Char(';'), 0, 0);
    return dot < 0 ? name + QLatin1Char('.') + extension : name + extension;
}

int FilterForName(const TDalFileFilterList& list, const QString& name) {
    const QString fileName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A leading dot alone, as in ".vhd", or a final one gives no extension to look for.
    if (dot <= 0 || dot == fileName.size() - 1) {
        return -1;
    }
    // The last dot counts here: "top.v1.VHD" looks for "*.VHD", which matches "*.vhd" because case
    // is ignored.
    const QString wanted = QStringLiteral("*") + fileName.mid(dot);
    for (qsizetype i = 0; i < list.filters.size() - 1; ++i) {
        const QStringList patterns = list.filters[i].pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& pattern : patterns) {
            // Trimming lets patterns written with blanks after the semicolon match too.
            if (pattern.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}
