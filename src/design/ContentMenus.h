#pragma once

#include <QString>

class QAction;
class QMenu;

// The commands of the design contents' context menus; each action carries
// its command id in QAction::data(). The browser and the schematic handle
// them.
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
