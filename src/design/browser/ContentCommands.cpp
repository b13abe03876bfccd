/*
 * Builds command text for design contents and passes it to the executor, unless the design is
 * busy. One function names a single content by its path; the other joins many instances of one
 * view into a single command and switches to that view around it when needed.
 */
#include "design/browser/ContentCommands.h"

#include "app/gui_util/tcleval.h"
#include "app/toolframe/DalContentNames.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentView.h"
#include "engine/api/hier.h"

bool RunContentCommand(const TDalContentBase& content, const QString& command) {
    if (IsDesignBusy()) {
        return false;
    }
    const QString name = DesignNameWord(content.GetPath(true));
    // For an instance whose name word is u1, the command "ungroup" becomes "ungroup [list_design
    // u1 ]".
    const QString argument =
        content.IsInstance() ? QStringLiteral("[list_design ") + name + QStringLiteral(" ]") : name;
    return ExecuteCommand(command + QLatin1Char(' ') + argument, false);
}

bool RunCommandOnInstances(const QList<const TDalContentBase*>& contents, const QString& command) {
    if (contents.isEmpty() || IsDesignBusy()) {
        return false;
    }
    const TDalContentBase* view = nullptr;
    QString names;
    bool oneView = true;
    for (const TDalContentBase* content : contents) {
        if (content == nullptr || !content->IsInstance()) {
            // NULL entries and other kinds are skipped without failing the call; if nothing else
            // is listed, names stays empty and nothing runs.
            continue;
        }
        const TDalContentBase* owner = content->GetOwner();
        if (view == nullptr) {
            view = owner;
        } else if (view->Compare(owner, false) != 0) {
            oneView = false;
        }
        names += DesignNameWord(content->GetName()) + QLatin1Char(' ');
        if (!oneView) {
            break;
        }
    }
    if (!oneView) {
        util_fprintf(stderr, "Error, '%s' can not work across multiple views\n",
                     command.toUtf8().constData());
        return false;
    }
    if (names.isEmpty() || view == nullptr) {
        return false;
    }
    const TDalContentBase* present = GetPresentDesignContent();
    // With no present design there is nothing to compare, so the command runs without a push.
    const bool push = present != nullptr && present->Compare(view, false) != 0;
    QString text;
    if (push) {
        text = QStringLiteral("push_design ") + DesignNameWord(view->GetPath(true)) + QLatin1Char('\n');
    }
    // names ends in a blank, so for view top and instances u1 and u2 the text is "push_design
    // top", "ungroup u1 u2 " and "pop_design" on three lines, run as one script.
    text += command + QLatin1Char(' ') + names;
    if (push) {
        text += QStringLiteral("\npop_design");
    }
    return ExecuteCommand(text, false);
}
