/*
 * Fills a context menu according to the kind of a design content. BuildContentMenu switches on the
 * kind code and hands the content's name to a builder for views, instances or signals, which
 * strings shared groups of entries together. The inBrowser flag decides between a sort entry and
 * leading trace submenus. Trace modes are 0 for backward, 1 for forward and 2 for both. Commands
 * carry their id as action data; the name entry has none.
 */
#include "design/browser/ContentMenus.h"

#include "app/toolframe/CrossProbing.h"
#include "app/toolframe/DalContentNames.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/TDalContentView.h"

#include <QAction>
#include <QMenu>

namespace content_menu {
namespace {

// Takes six consecutive ids: level n gets firstId + n - 1 and the last entry firstId + 5. Forward
// tracing thus uses 31401 to 31406, and backward tracing starts at 31407, so one more level here
// would run into the next range.
void AddTraceLevels(QMenu& menu, const QString& title, int firstId, const QString& last) {
    QMenu* levels = menu.addMenu(title);
    AddCommand(*levels, QStringLiteral("1 Level"), firstId);
    for (int level = 2; level <= 5; ++level) {
        AddCommand(*levels, QString::number(level) + QStringLiteral(" Levels"), firstId + level - 1);
    }
    AddCommand(*levels, last, firstId + 5);
}

// Outside the browser the trace submenus of the mode lead the menu.
void AddLeadingTrace(QMenu& menu, bool inBrowser, int mode) {
    if (!inBrowser) {
        BuildTraceMenu(menu, mode);
        menu.addSeparator();
    }
}

void AddSortEntry(QMenu& menu, bool inBrowser) {
    if (inBrowser) {
        // Keeps a separator from heading an empty menu, which is the case when the default branch
        // of BuildContentMenu is given a fresh one.
        if (!menu.isEmpty()) {
            menu.addSeparator();
        }
        AddCommand(menu, QStringLiteral("&Sort ..."), kSort);
    }
}

// The edit commands of views and instances, the sort entry and the name.
void AddEditsAndName(QMenu& menu, bool inBrowser, const QString& name) {
    menu.addSeparator();
    AddGroupCommands(menu);
    menu.addSeparator();
    AddMarkCommands(menu);
    AddSortEntry(menu, inBrowser);
    AddNameEntry(menu, name);
}

void BuildViewMenu(QMenu& menu, bool inBrowser, const QString& name) {
    // A view has no direction of its own, so both trace submenus are offered.
    AddLeadingTrace(menu, inBrowser, 2);
    AddCrossProbeCommands(menu, QStringLiteral("&Trace to &Corbel"), false);
    AddCommand(menu, QStringLiteral("&Set As Present Design"), kSetAsPresentDesign);
    menu.addSeparator();
    AddCommand(menu, QStringLiteral("Un&fold"), kUnfold);
    AddEditsAndName(menu, inBrowser, QStringLiteral("View: ") + name);
}

void BuildInstanceMenu(QMenu& menu, bool inBrowser, const QString& name) {
    AddLeadingTrace(menu, inBrowser, 2);
    AddCrossProbeCommands(menu, QStringLiteral("Trace to &Corbel"), false);
    menu.addSeparator();
    AddCommand(menu, QStringLiteral("&Set As Present Design"), kSetAsPresentDesign);
    AddEditsAndName(menu, inBrowser, QStringLiteral("Instance: ") + name);
}

// Nets, ports and pins: the trace, the cross-probe commands and the name.
void BuildSignalMenu(QMenu& menu, bool inBrowser, int traceMode, bool connectToPort, const QString& name) {
    // traceMode matters only outside the browser; inside, no trace submenu is added.
    AddLeadingTrace(menu, inBrowser, traceMode);
    AddCrossProbeCommands(menu, QStringLiteral("Trace to &Corbel"), connectToPort);
    AddNameEntry(menu, name);
}

} // namespace

// The menu owns the new action; the returned pointer is for further setup and must not be deleted.
QAction* AddCommand(QMenu& menu, const QString& text, int id) {
    QAction* action = menu.addAction(text);
    action->setData(id);
    return action;
}

void AddCrossProbeCommands(QMenu& menu, const QString& corbelText, bool connectToPort) {
    AddCommand(menu, QStringLiteral("&Trace to HDL Source"), kTraceToHdlSource);
    AddCommand(menu, corbelText, kTraceToCorbel);
    if (connectToPort) {
        AddCommand(menu, QStringLiteral("&Connect To Port"), kConnectToPort);
    }
    const QString tool = GetCrossProbeToolName();
    if (!tool.isEmpty()) {
        AddCommand(menu, QStringLiteral("Trace to ") + tool, kTraceToCrossProbeTool);
    }
}

void AddNameEntry(QMenu& menu, const QString& text) {
    menu.addSeparator();
    // Disabled, so it serves as a label and cannot be chosen.
    menu.addAction(text)->setEnabled(false);
}

void AddGroupCommands(QMenu& menu) {
    AddCommand(menu, QStringLiteral("&Group"), kGroup);
    AddCommand(menu, QStringLiteral("&Ungroup"), kUngroup);
    AddCommand(menu, QStringLiteral("Ungroup &All Levels"), kUngroupAll);
}

void AddMarkCommands(QMenu& menu) {
    AddCommand(menu, QStringLiteral("Unmap"), kUnmap);
    AddCommand(menu, QStringLiteral("&Noopt"), kNoopt);
    AddCommand(menu, QStringLiteral("&Don't Touch"), kDontTouch);
}

bool BuildContentMenu(const TDalContentBase& content, QMenu& menu, bool inBrowser) {
    switch (content.GetKindCode()) {
    case TDalContentView::kKindCode:
        BuildViewMenu(menu, inBrowser, content.GetName());
        return true;
    case TDalContentInstance::kKindCode:
        BuildInstanceMenu(menu, inBrowser, content.GetName());
        return true;
    case TDalContentNet::kKindCode:
        BuildSignalMenu(menu, inBrowser, 2, true, QStringLiteral("Net: ") + content.GetName());
        return true;
    case TDalContentPort::kKindCode: {
        // The matched kind code stands in for a type check, so this cast relies on the code
        // belonging to this class alone.
        const auto& port = static_cast<const TDalContentPort&>(content);
        // A port is seen from inside its view: an input drives forward.
        const int mode = port.IsInput() ? 1 : (port.IsOutput() ? 0 : 2);
        BuildSignalMenu(menu, inBrowser, mode, false, QStringLiteral("Port: ") + port.GetName());
        return true;
    }
    case TDalContentPin::kKindCode: {
        // Tested before the menu is touched, so a FALSE answer leaves it as it was.
        if (IsDesignBusy()) {
            return false;
        }
        const auto& pin = static_cast<const TDalContentPin&>(content);
        // The reverse of a port, since a pin is seen from outside its instance: an input is traced
        // back to its source (0), an output forward to its loads (1), and any other pin both ways
        // (2).
        const int mode = pin.IsInput() ? 0 : (pin.IsOutput() ? 1 : 2);
        BuildSignalMenu(menu, inBrowser, mode, false, QStringLiteral("PortInst: ") + pin.GetName());
        return true;
    }
    case TDalContentNetBus::kKindCode:
    case TDalContentPinBus::kKindCode:
    case TDalContentPortBus::kKindCode:
        // TRUE does not promise entries: for a bus the menu comes back unchanged, so a caller that
        // wants to avoid an empty popup has to look at the menu itself.
        return true;
    default:
        // Other kinds get at most the sort entry, and outside the browser nothing.
        AddSortEntry(menu, inBrowser);
        return true;
    }
}

bool BuildTraceMenu(QMenu& menu, int mode) {
    // Sets the submenus off from entries the caller has already added; a fresh menu starts
    // directly with the first submenu.
    if (!menu.isEmpty()) {
        menu.addSeparator();
    }
    // Mode 2 passes both this test and the next, which puts forward above backward.
    if (mode == 1 || mode == 2) {
        AddTraceLevels(menu, QStringLiteral("Trace Forward"), kTraceForward1, QStringLiteral("to Outputs"));
    }
    if (mode == 0 || mode == 2) {
        AddTraceLevels(menu, QStringLiteral("Trace Backward"), kTraceBackward1, QStringLiteral("to Inputs"));
    }
    return true;
}

} // namespace content_menu
