/*
 * Runs one command on the instances among some contents, provided they share one owning view. The
 * command is wrapped in a push to that view when the engine's present design is a different view,
 * so that the bare instance names are read there.
 */
#include "app/toolframe/TDalContentArray.h"

#include "app/gui_util/tcleval.h"
#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/TDalContentProvider.h"
#include "engine/api/hier.h"

namespace {

// The view content of the engine's present design; NULL when it is no view.
const TDalContentBase* PresentDesignView() {
    TDalContentProvider* provider = TDalContentProvider::Current();
    if (provider == nullptr || app_get_present_design_type() != HIER_VIEW) {
        return nullptr;
    }
    return provider->CreateContent(HIER_VIEW, app_get_present_design(0), nullptr);
}

} // namespace

namespace dal_content_array {

bool RunCommandInView(const QList<const TDalContentBase*>& contents, const QString& command) {
    if (contents.isEmpty() || IsDesignBusy()) {
        return false;
    }
    const TDalContentBase* view = nullptr;
    QString names;
    bool oneView = true;
    for (const TDalContentBase* content : contents) {
        if (content == nullptr || !content->IsInstance()) {
            continue;
        }
        const TDalContentBase* owner = content->GetOwner();
        if (view == nullptr) {
            view = owner;
        } else if (view->Compare(owner, false) != 0) {
            // A null owner after a first view counts as a different view too, since Compare
            // answers 1 for null.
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
    const TDalContentBase* present = PresentDesignView();
    // Without a present view nothing is pushed and the command runs where the engine stands.
    const bool push = present != nullptr && present->Compare(view, false) != 0;
    QString text;
    // For the command foo on u1 and u2 in another view the text is three lines: push_design with
    // the view's path, foo u1 u2, pop_design.
    if (push) {
        text = QStringLiteral("push_design ") + DesignNameWord(view->GetPath(true)) + QLatin1Char('\n');
    }
    text += command + QLatin1Char(' ') + names;
    if (push) {
        text += QStringLiteral("\npop_design");
    }
    return ExecuteCommand(text, false);
}

} // namespace dal_content_array
