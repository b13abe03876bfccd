/*
 * Builds the source editor's context menu from fixed commands, the messages recorded for the
 * caret's line and the templates for the file's format, and carries out a chosen template. The
 * menu entries carry command ids; an id in the template range that reaches OnCmdMsg either has its
 * enabled state reported or goes to OnInsertTemplate, which looks up the text and puts it at the
 * caret. Other ids go on to TController.
 */
#include "app/textviews/TEditController.h"

#include "app/docview/StandardCommandIds.h"
#include "app/gui_util/FileFormat.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TFileMessageIndex.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/THVRDoc.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TQsmrBlocks.h"
#include "app/textviews/TSECEdit.h"
#include "app/toolframe/CrossProbing.h"

#include <QMenu>

bool TEditController::ShowContextMenu(QMenu& menu) {
    if (!TController::ShowContextMenu(menu))
        return false;
    menu.addSeparator();
    AddCommand(menu, text_cmd::kReportWindow, QStringLiteral("Open &Report Window"));
    AddCommand(menu, std_cmd::kFileSave, QStringLiteral("&Save"));
    menu.addSeparator();
    AddCommand(menu, text_cmd::kTraceToHierarchy, QStringLiteral("&Trace to Hierarchy"));
    AddCommand(menu, text_cmd::kTraceToCorbel, QStringLiteral("Trace to &Corbel"));
    const QString tool = GetCrossProbeToolName();
    if (!tool.isEmpty())
        AddCommand(menu, text_cmd::kTraceToCrossProbeTool, QStringLiteral("Trace to ") + tool);
    menu.addSeparator();
    AddCommand(menu, text_cmd::kToggleLineNumbers, QStringLiteral("View &Line Numbers"));

    const THVRDoc* document = GetControllerDocument();
    const QString path = document ? document->GetPathName() : QString();
    int line = 0;
    int column = 0;
    CaretPosition(line, column);
    TCommandHost* host = GetCommandHost();
    const TFileMessageIndex* index = host ? host->GetFileMessageIndex() : nullptr;
    if (const QStringList* messages = index ? index->Lookup(path, line + 1) : nullptr) {
        struct Popup {
            TMessageKind kind;
            const char* title;
            int command;
            QStringList texts;
        } popups[] = {{TMessageKind::Error, "&Errors", text_cmd::kErrorMessage, {}},
                      {TMessageKind::Warning, "&Warnings", text_cmd::kWarningMessage, {}},
                      {TMessageKind::Info, "&Info", text_cmd::kInfoMessage, {}}};
        // Two warnings and one error fill Warnings with two entries and Errors with one; Info
        // stays empty and is skipped below.
        for (const QString& message : *messages)
            for (Popup& popup : popups)
                if (!message.isEmpty() && SortMessage(message) == popup.kind)
                    popup.texts << message;
        bool separated = false;
        for (const Popup& popup : popups) {
            if (popup.texts.isEmpty())
                continue;
            // Added just before the first filled popup, so a line with nothing to list leaves no
            // stray separator.
            if (!separated)
                menu.addSeparator();
            separated = true;
            QMenu* submenu = menu.addMenu(QLatin1String(popup.title));
            for (const QString& text : popup.texts)
                AddCommand(*submenu, popup.command, text);
        }
    }
    TQsmrBlocks blocks;
    blocks.AddTemplateMenus(&menu, GetFileFormatCode(path, false), false);
    return true;
}

bool TEditController::OnCmdMsg(int id, TCmdUI* update) {
    // Both ends belong to the range: 4000 and 4999 are handled here, 3999 and 5000 go to the base
    // class.
    if (id < text_cmd::kFirstTemplate || id > text_cmd::kLastTemplate)
        return TController::OnCmdMsg(id, update);
    // A non-null update is a question about the entry's state, so nothing is inserted then.
    if (update)
        update->Enable(GetModel() && !GetModel()->IsReadOnly());
    else
        OnInsertTemplate(id);
    return true;
}

void TEditController::OnInsertTemplate(int id) {
    const QString text = TQsmrBlocks().GetTemplateText(id);
    // An id in the range without a template text leaves the document untouched.
    if (text.isEmpty())
        return;
    int line = 0;
    int column = 0;
    CaretPosition(line, column);
    GetView()->insertAt(text, line, column);
}
