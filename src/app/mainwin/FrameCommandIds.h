#pragma once

// The command ids of the main frame's menus that every window shares.
namespace frame_cmd {
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kWindowCascade = 57650;
constexpr int kWindowTileHorz = 57651;
constexpr int kDesignBrowser = 40157;
constexpr int kFindWindow = 31526;
constexpr int kSchematicInBrowser = 31536;
constexpr int kBrowserSort = 40272;
constexpr int kAppExit = 57665;
constexpr int kReportWindow = 9016;
} // namespace frame_cmd
