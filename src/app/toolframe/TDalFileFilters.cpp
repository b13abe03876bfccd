#include "app/toolframe/TDalFileFilters.h"

#include "app/docview/THVRMultiDocTemplate.h"

#include <QSet>

namespace {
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
} // namespace

// Descriptions carry their own pattern list ("VHDL Files (*.vhd;*.vhdl)"),
// which Qt would show beside the list it adds: the caption keeps the text
// before it.
QString TDalFileFilter::ToDialogFilter() const {
    QString caption = description;
    const qsizetype listStart = caption.lastIndexOf(QLatin1String(" ("));
    if (listStart > 0 && caption.endsWith(QLatin1Char(')')))
        caption.truncate(listStart);
    QString patterns = pattern;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return caption + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

TDalFileFilterList BuildFileFilters(const QList<THVRMultiDocTemplate*>& templates, bool open,
                                    THVRMultiDocTemplate* docTemplate) {
    TDalFileFilterList list;
    if (open && docTemplate != nullptr) {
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
    return list;
}

QString AppendFilterExtension(const QString& name, const QString& pattern) {
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0 && dot != name.size() - 1) {
        return name;
    }
    QString extension = pattern;
    if (extension.startsWith(QLatin1Char('*'))) {
        extension.remove(0, 1);
    }
    if (extension.startsWith(QLatin1Char('.'))) {
        extension.remove(0, 1);
    }
    extension = extension.section(QLatin1Char(';'), 0, 0);
    return dot < 0 ? name + QLatin1Char('.') + extension : name + extension;
}
