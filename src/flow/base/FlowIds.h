#pragma once

// The command and message numbers of the flow bar and its pages. They are
// part of the contract between the pages, the bar, the wizard and the main
// window: keep them.
namespace flow_id {
// Page buttons, also the messages a page sends its flow owner.
constexpr int kRunFlow = 1302;
constexpr int kApply = 1303;
constexpr int kRead = 1304;
constexpr int kRunPage = 1311;
constexpr int kDefaults = 1314;
constexpr int kHelp = 57670;
// Messages to the bar.
constexpr int kCanRunFlow = 1305;
constexpr int kCanRead = 1306;
constexpr int kRefreshDelayReport = 1309;
constexpr int kRefreshActivePage = 1313;
constexpr int kWorkingDirectoryChanged = 1315;
// The bar's commands.
constexpr int kTabsLeft = 1403;
constexpr int kTabsTop = 1404;
constexpr int kFlowTabs = 1410;
constexpr int kAdvancedFlowTabs = 9043;
constexpr int kQuickSetup = 40059;
constexpr int kAllowDocking = 43040;
constexpr int kHideBar = 43041;
constexpr int kFloatInMainWindow = 43042;
// Main window: the summary file of the run.
constexpr int kViewSummary = 40077;
// The tab styles of the outer tab window.
constexpr int kTabStyleTop = 32;
constexpr int kTabStyleLeft = 64;
// The button styles of the flow tabs.
constexpr int kStylePhysical = 2;
constexpr int kStyleFlowTab = 3;
// The file-list commands a page passes on to its list.
constexpr int kAddInputFile = 1082;
constexpr int kWorkingDirectory = 1105;
constexpr int kClear = 57632;
constexpr int kClearAll = 57633;
constexpr int kRemoveFile = 40072;
constexpr int kRemoveAllFiles = 29045;
// The vendor link button of the technology and place-and-route pages.
constexpr int kVendorLink = 29173;
} // namespace flow_id
