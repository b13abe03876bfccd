/*
 * Answers file requests with a modal dialog, or with a cancelled answer when there is no screen,
 * and builds filter lists for such requests from texts separated by '|'. The static helpers of the
 * chooser class go through Current to the virtual Choose, so an installed chooser takes over
 * without its callers knowing. A cancelled answer carries no paths and filter 0, so callers have
 * to test the paths, not the filter.
 */
#include "app/gui_util/TFileChooser.h"

#include "app/gui_util/Headless.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TSetCWD.h"

#include <QFileDialog>

TFileChooser& TFileChooser::Current() {
    static TFileDialogChooser dialogs;
    TFileChooser* installed = TInstalledService::Current();
    // The installed pointer is read on each call, so installing or removing a chooser takes effect
    // with the next request.
    return installed ? *installed : dialogs;
}

TFileAnswer TFileDialogChooser::Choose(const TFileRequest& request, QWidget* parent) {
    // Nobody can answer a file dialog in a headless run: it counts as
    // cancelled, and standard error says so as it does for message boxes.
    if (TMessageReporter::IsHeadless()) {
        const bool folder = request.mode == TFileRequest::Mode::Directory;
        WriteHeadlessAnswer(request.title,
                            folder ? QStringLiteral("no folder can be chosen without a screen")
                                   : QStringLiteral("no file can be chosen without a screen"),
                            QStringLiteral("Cancel"));
        return {};
    }
    // A folder request needs only the title and the start folder; its filters, suffix and proposed
    // name are not used.
    if (request.mode == TFileRequest::Mode::Directory) {
        TSetCWD chooser(request.directory, request.title, parent);
        if (chooser.exec() != QDialog::Accepted)
            return {};
        return {{chooser.GetDirectory()}, 0};
    }
    // Qt takes several name filters as one string with ";;" between them.
    QFileDialog dialog(parent, request.title, request.directory, request.filters.join(QStringLiteral(";;")));
    switch (request.mode) {
    case TFileRequest::Mode::OpenOne:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case TFileRequest::Mode::OpenMany:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case TFileRequest::Mode::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case TFileRequest::Mode::Directory: // answered above
        break;
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    // value() gives an empty string for an index outside the list, as with index 0 and no filters,
    // where operator[] would read out of bounds.
    dialog.selectNameFilter(request.filters.value(request.selectedFilter));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The dialog reports the filter as text, so its index is looked up again. Without a match, as
    // when the request has no filters, the requested index is handed back instead of -1.
    const auto chosen = static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()));
    return {dialog.selectedFiles(), chosen >= 0 ? chosen : request.selectedFilter};
}

namespace {

QString BothCases(const QString& patterns) {
    QStringList words;
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (pattern == QLatin1String("*.*")) {
            words.append(QStringLiteral("*"));
            continue;
        }
        // A pattern without letters after the dot, such as "*.1", is the same in both cases and is
        // added once.
        for (const QString& word : {pattern.toLower(), pattern.toUpper()})
            if (!words.contains(word))
                words.append(word);
    }
    return words.join(QLatin1Char(' '));
}

// "Text (*.A;*.B)" gives "Text".
QString Description(const QString& text) {
    // The last " (" is taken, so "C (old) (*.c)" gives "C (old)". A text that does not end in ')'
    // or has nothing before the bracket stays whole.
    const qsizetype open = text.lastIndexOf(QLatin1String(" ("));
    return open > 0 && text.endsWith(QLatin1Char(')')) ? text.left(open) : text;
}

} // namespace

QStringList FileFiltersBothCases(const QString& filterText) {
    const QStringList fields = filterText.split(QLatin1Char('|'));
    QStringList filters;
    // Fields come in pairs of description and patterns. "Text (*.A)|*.A||" splits into four
    // fields: the first pair gives "Text (*.a *.A)", the second has an empty description and is
    // skipped. A last field without a partner is ignored.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        if (!fields[i].isEmpty())
            filters.append(Description(fields[i]) + QStringLiteral(" (") + BothCases(fields[i + 1]) +
                           QLatin1Char(')'));
    return filters;
}
