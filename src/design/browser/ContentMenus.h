#pragma once

#include <QString>

class QAction;
class QMenu;
class TDalContentBase;

// The context menus of the design contents; each action carries its command
// id in QAction::data(). The browser, the find window and the schematic
// show them and handle the commands.
namespace content_menu {

constexpr int kTraceForward1 = 31401;
constexpr int kTraceBackward1 = 31407;
constexpr int kTraceToCrossProbeTool = 11009;
constexpr int kTraceToCorbel = 12010;
constexpr int kTraceToHdlSource = 40271;
constexpr int kDontTouch = 40274;
constexpr int kGroup = 40278;
constexpr int kUngroup = 40279;
constexpr int kUnmap = 40280;
constexpr int kUnfold = 40281;
constexpr int kNoopt = 40282;
constexpr int kSetAsPresentDesign = 40283;
constexpr int kUngroupAll = 40286;
constexpr int kConnectToPort = 40287;
constexpr int kSort = 40272;

// Appends the content's commands. In the browser a view or an instance also
// gets "&Sort ...", elsewhere the trace submenus lead. Bus contents add
// nothing; FALSE only for a pin while the design is busy.
bool BuildContentMenu(const TDalContentBase& content, QMenu& menu, bool inBrowser);
// Appends the submenus "Trace Forward" (mode 1 or 2) and "Trace Backward"
// (mode 0 or 2), after a separator when the menu has items.
bool BuildTraceMenu(QMenu& menu, int mode);

QAction* AddCommand(QMenu& menu, const QString& text, int id);
// "&Trace to HDL Source", the Corbel entry under its text, "&Connect To
// Port" when asked, and "Trace to " + cross_probe_tool_name when that is set.
void AddCrossProbeCommands(QMenu& menu, const QString& corbelText, bool connectToPort);
// A separator and the disabled entry that names the object.
void AddNameEntry(QMenu& menu, const QString& text);
// The edit commands of views and instances.
void AddGroupCommands(QMenu& menu);
void AddMarkCommands(QMenu& menu);

} // namespace content_menu
