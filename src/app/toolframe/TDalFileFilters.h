#pragma once

#include <QList>
#include <QString>

class THVRMultiDocTemplate;

// The filters of the application's file dialogs.
struct TDalFileFilter {
    QString description;
    // Patterns separated by ';', e.g. "*.vhdl;*.vhd".
    QString pattern;

    // The filter as a Qt file dialog takes it: the description without a
    // pattern list of its own at its end, then the patterns separated by
    // blanks in parentheses.
    QString ToDialogFilter() const;
};

struct TDalFileFilterList {
    QList<TDalFileFilter> filters;
    // The filter chosen when the dialog opens.
    int selected = 0;
};

// Open mode with a template: only its filter, selected. Otherwise the filters
// of the templates in their order (of several with one id only the first; the
// very first template adds none), then the constraint and history files.
// Always last "All Files (*.*)". Save mode selects the filter of the
// document's kind: the one that holds the extension of name, else the
// template's own, else "All Files".
TDalFileFilterList BuildFileFilters(const QList<THVRMultiDocTemplate*>& templates, bool open,
                                    THVRMultiDocTemplate* docTemplate, const QString& name = QString());
// The filter (not "All Files", the last) whose patterns hold the extension of
// the file name; -1 when none does.
int FilterForName(const TDalFileFilterList& list, const QString& name);

// A saved name without an extension of its own (no '.' in the file name, or
// only a final '.') gets the selected filter's first extension: "top" and
// "top." with "*.vhd" become "top.vhd". "All Files" keeps the name as typed.
QString AppendFilterExtension(const QString& name, const QString& pattern);
