#pragma once

// The command ids of the browser's menus and its tree's context menus; the
// frame's own (Design Browser, Sort) are in frame_cmd.
namespace browser_cmd {
constexpr int kTraceToHdl = 40271;
constexpr int kTraceToCorbel = 12010;
constexpr int kTraceToExternal = 11009;
constexpr int kConnectToPort = 40287;
constexpr int kGroup = 40278;
constexpr int kUngroup = 40279;
constexpr int kUngroupHier = 40286;
constexpr int kUnmap = 40280;
constexpr int kUnfold = 40281;
constexpr int kNoopt = 40282;
constexpr int kDontTouch = 40274;
constexpr int kSetPresentDesign = 40283;
constexpr int kOpenSchematic = 40270;
constexpr int kFilter = 40273;
constexpr int kApplyFilters = 40158;
constexpr int kProjectFiles = 20274;
constexpr int kHierarchies = 20275;
} // namespace browser_cmd
