#pragma once

// The main frame's own command ids (menus, tool bars, the tool-bar manager).
// The numbers are part of the contract: keep them.
namespace frame_cmd {
// Projects and files.
constexpr int kNewProject = 40145;
constexpr int kOpenProject = 40142;
constexpr int kSaveProject = 40143;
constexpr int kSaveProjectAs = 40146;
constexpr int kRecentProjectFirst = 62600;
constexpr int kRecentFileFirst = 62500;
constexpr int kRunScript = 40263;
constexpr int kSaveCommandFile = 29041;
constexpr int kChangeWorkingDirectory = 40062;
constexpr int kViewSummaryFile = 40077;
// Tool bars and the flow bar.
constexpr int kToolBarDialog = 59392;
constexpr int kQuickSetupButton = 40059;
constexpr int kQuickSetup = 9004;
constexpr int kAdvancedFlowTabs = 9043;
// Tools, View and Help.
constexpr int kDesignBrowser = 40157;
constexpr int kViewRtlSchematic = 9001;
constexpr int kViewGateSchematic = 40138;
constexpr int kViewCriticalPath = 29142;
constexpr int kVariableEditor = 1407;
constexpr int kFindWindow = 31526;
constexpr int kConnectExternalTool = 1551;
constexpr int kCrossProbe = 29043;
constexpr int kSynthesisWizard = 41034;
constexpr int kOptions = 40010;
constexpr int kSchematicInBrowser = 31536;
// Sorts the children of the focused browser tree item.
constexpr int kBrowserSort = 40272;
constexpr int kInterrupt = 40074;
constexpr int kReportWindow = 9016;
constexpr int kTipOfTheDay = 6503;
constexpr int kExtendedHelp = 1406;
constexpr int kWebLink = 40045;
constexpr int kVideoDemo = 6504;
constexpr int kOpenManuals = 31537;
constexpr int kSupportEmail = 31529;
// Edit commands of the text windows' tool bars.
constexpr int kEditFindNext = 45041;
constexpr int kToggleBookmark = 45267;
constexpr int kNextBookmark = 45300;
constexpr int kPreviousBookmark = 45333;
constexpr int kClearBookmarks = 45366;
// Passed on to other windows.
constexpr int kOpenListFile = 40073;
constexpr int kSettingsApplied = 40158;
} // namespace frame_cmd
