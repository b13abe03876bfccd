#pragma once

// The framework's command ids that every document window shares: the
// document commands of the File menu and the Edit commands of text windows.
namespace file_cmd {
constexpr int kFileClose = 57602;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kFilePrint = 57607;
} // namespace file_cmd

namespace edit_cmd {
constexpr int kEditClear = 57632;
constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditPaste = 57637;
constexpr int kEditReplace = 57641;
constexpr int kEditSelectAll = 57642;
constexpr int kEditUndo = 57643;
constexpr int kEditRedo = 57644;
} // namespace edit_cmd
