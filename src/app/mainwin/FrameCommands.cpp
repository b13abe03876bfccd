/*
 * Holds the frame's commands and menu bar as plain data: one table gives each command id its texts
 * and icon names, another arranges ids into menus. The two are joined by id alone, so a command's
 * wording is changed in one place and its position in another. FindFrameCommand looks an id up
 * through a hash built over the first table, and FrameCommandIcon relies on it for the icon names.
 * The tables are built on first use and never changed afterwards, which keeps the returned
 * references and pointers valid while the program runs.
 */
#include "app/mainwin/FrameCommands.h"

#include "app/docview/StandardCommandIds.h"
#include "app/mainwin/FrameCommandIds.h"

#include <QHash>

namespace {

using namespace frame_cmd;
using namespace std_cmd;

// What the commands that nothing carries out yet are waiting for.
const QString kNeedsDocument = QStringLiteral("Needs a document window that offers it");
// Shared by the edit rows and Next Message. Find in a text belongs here, while the Find Window
// command, which looks for design objects, has kNeedsFind.
const QString kNeedsText = QStringLiteral("Needs a text window that offers it");
const QString kNeedsBrowser = QStringLiteral("Needs the design browser");
// Used by the rows that work inside a schematic view, such as zooming and selecting. The commands
// that open the RTL, technology and critical path schematics leave the field empty instead.
const QString kNeedsSchematic = QStringLiteral("Needs the schematic viewer");
const QString kNeedsWizard = QStringLiteral("Needs the synthesis wizard");
const QString kNeedsSettings = QStringLiteral("Needs the Options dialog");
const QString kNeedsFind = QStringLiteral("Needs the find window");
const QString kNeedsCrossProbe = QStringLiteral("Needs the cross-probe tools");
// Print Setup has this text, whereas Print has kNeedsDocument, because it acts on the active
// document.
const QString kNeedsPrinting = QStringLiteral("Needs the printing of document windows");

QList<TFrameCommand> MakeTable() {
    // Ids must be unique across the whole list, and none may be 0, which the menu tables read as a
    // separator. Quick Setup has two rows because it has two ids, of which only kQuickSetup is in
    // a menu; a change of wording has to be made in both. Some rows write a number that also has a
    // constant: 45041 is kEditFindNext and 45366 is kClearBookmarks, so changing the constant
    // alone would leave the row under the old id.
    return {
        // File
        {kFileNew, "&New", "Create a new input file", "document-new", "N", {}},
        {kFileOpen, "&Open...", "Open a file", "document-open", "O", {}},
        {std_cmd::kFileClose, "&Close", "Close the active document", "window-close", "C", kNeedsDocument},
        {kFileSave, "&Save", "Save the active document", "document-save", "S", kNeedsDocument},
        {kFileSaveAs, "Save &As...", "Save the active document under a new name", "document-save-as", "SA",
         kNeedsDocument},
        {kFilePrint, "&Print...", "Print the active document", "document-print", "P", kNeedsDocument},
        {kFilePrintSetup, "P&rint Setup...", "Choose the printer and its settings", "document-page-setup",
         "PS", kNeedsPrinting},
        {kNewProject, "N&ew Project", "Start a new project", "folder-new", "NP", {}},
        {kOpenProject, "Open &Project...", "Open a project file", "folder-open", "OP", {}},
        {kSaveProject, "Sa&ve Project", "Save the project", "document-save", "SP", {}},
        {kSaveProjectAs, "Save Project As...", "Save the project under a new name", "document-save-as", "PA",
         QString()},
        {kRecentProjectFirst, "Recent Projects", "Open a project used before", {}, {}, {}},
        {kRecentFileFirst, "Recent Files", "Open a file used before", {}, {}, {}},
        {kRunScript, "Run Script...", "Run a Tcl script in the engine", "system-run", "RS", {}},
        {kSaveCommandFile, "Save Command File...", "Save the commands of the transcript as a Tcl script",
         "document-save", "SC", QString()},
        {kChangeWorkingDirectory, "Change &Working Directory...", "Choose the folder the engine works in",
         "folder", "WD", QString()},
        {kAppExit, "E&xit", "Leave Halvaro", "application-exit", "X", {}},
        // Edit (tool bars)
        {kEditCut, "Cu&t", "Cut the selection to the clipboard", "edit-cut", "Ct", kNeedsText},
        {kEditCopy, "&Copy", "Copy the selection to the clipboard", "edit-copy", "Cp", kNeedsText},
        {kEditPaste, "&Paste", "Insert the clipboard", "edit-paste", "Pa", kNeedsText},
        {kEditUndo, "&Undo", "Undo the last change", "edit-undo", "U", kNeedsText},
        {kEditRedo, "&Redo", "Redo the change undone last", "edit-redo", "R", kNeedsText},
        {kEditFind, "&Find...", "Find a text", "edit-find", "F", kNeedsText},
        {45041, "Find &Next", "Find the next occurrence", "go-down", "FN", kNeedsText},
        {45267, "Toggle Bookmark", "Set or remove a bookmark on the line", "bookmark-new", "B", kNeedsText},
        {45300, "Next Bookmark", "Go to the next bookmark", "go-next", "B>", kNeedsText},
        {45333, "Previous Bookmark", "Go to the previous bookmark", "go-previous", "<B", kNeedsText},
        {45366, "Clear Bookmarks", "Remove every bookmark", "edit-clear", "B0", kNeedsText},
        {40203, "Next Message", "Go to the next line with a message", "go-jump", "M", kNeedsText},
        // View
        {kToolBarDialog, "&Tool Bar...", "Show, hide, reset and customize the tool bars", {}, {}, {}},
        {kViewStatusBar, "&Status Bar", "Show or hide the status bar", {}, {}, {}},
        {kReportWindow,
         "&Report Window",
         "Show the transcript and the command line",
         "utilities-terminal",
         "RW",
         {}},
        // Tools
        {kSynthesisWizard, "Synthesis &Wizard", "Set up a synthesis run step by step", "tools-wizard", "W",
         kNeedsWizard},
        {kQuickSetupButton,
         "Quick Setup",
         "Show or hide the quick-setup tabs of the flow bar",
         "view-list",
         "QS",
         {}},
        {kQuickSetup,
         "Quick Setup",
         "Show or hide the quick-setup tabs of the flow bar",
         "view-list",
         "QS",
         {}},
        {kAdvancedFlowTabs,
         "&Advanced FlowTabs",
         "Show or hide the advanced tabs of the flow bar",
         "view-list-details",
         "FT",
         {}},
        {kDesignBrowser, "&Design Browser", "Open the design browser", "view-list-tree", "DB", kNeedsBrowser},
        {kFindWindow, "&Find Window", "Find objects of the design", "edit-find", "FW", kNeedsFind},
        {kViewRtlSchematic,
         "View &RTL Schematic ",
         "Show the RTL schematic of the present design",
         "x-office-drawing",
         "RTL",
         {}},
        {kViewGateSchematic,
         "View &Technology Schematic",
         "Show the gate schematic of the present design",
         "x-office-drawing",
         "TS",
         {}},
        {kViewCriticalPath,
         "View Critical Path Schematic",
         "Show the critical path in a schematic",
         "x-office-drawing",
         "CP",
         {}},
        {kCrossProbe, "Crossprobe", "Let a selection in one tool select in the others", "insert-link", "XP",
         kNeedsCrossProbe},
        {kVariableEditor,
         "&Variable Editor...",
         "Show and set the engine's variables",
         "preferences-other",
         "V",
         {}},
        {kConnectExternalTool, "Connect to External Tool", "Open the cross-probe link to an outside tool",
         "network-wired", "CX", kNeedsCrossProbe},
        {kSchematicInBrowser,
         "&Enable Schematic Viewing in Design Browser",
         "Show schematics from the design browser",
         {},
         {},
         kNeedsBrowser},
        {kOptions, "&Options...", "Change the options of the synthesis flow", "preferences-system", "Op",
         kNeedsSettings},
        {kViewSummaryFile, "View Summary File", "Open the summary file of the current output",
         "text-x-generic", "Sum", QString()},
        {kInterrupt, "Interrupt", "Stop the running command", "process-stop", "Stop", {}},
        // Schematic viewer (tool bars)
        {31535, "View Trace Schematic", "Show the trace schematic", "x-office-drawing", "Tr",
         kNeedsSchematic},
        {31001, "Show Hierarchy", "Show the hierarchy of the schematic", "view-list-tree", "H",
         kNeedsSchematic},
        {31018, "Unhighlight all", "Remove every highlight", "edit-clear", "UH", kNeedsSchematic},
        {31012, "Update Schematic", "Draw the schematic again from the design", "view-refresh", "Up",
         kNeedsSchematic},
        {31015, "Object Query", "Query the objects under the mouse", "dialog-information", "?",
         kNeedsSchematic},
        {31009, "Unselect all", "Clear the selection", "edit-select-none", "US", kNeedsSchematic},
        {31021, "Select Ports", "Let clicks select ports", {}, "Po", kNeedsSchematic},
        {31022, "Select Nets", "Let clicks select nets", {}, "Ne", kNeedsSchematic},
        {31023, "Select Pins", "Let clicks select pins", {}, "Pi", kNeedsSchematic},
        {31024, "Select Instances", "Let clicks select instances", {}, "In", kNeedsSchematic},
        {31010, "Open Up", "Show the schematic one level up", "go-up", "OU", kNeedsSchematic},
        {31011, "Open Down", "Show the schematic inside the selected instance", "go-down", "OD",
         kNeedsSchematic},
        {31003, "Zoom In", "Zoom in", "zoom-in", "+", kNeedsSchematic},
        {31004, "Zoom Out", "Zoom out", "zoom-out", "-", kNeedsSchematic},
        {31005, "Zoom Fit", "Fit the schematic into the window", "zoom-fit-best", "[]", kNeedsSchematic},
        {31014, "Goto Previous Page", "Show the previous page", "go-previous", "<", kNeedsSchematic},
        {31013, "Goto Next Page", "Show the next page", "go-next", ">", kNeedsSchematic},
        // Window
        {kWindowCascade, "&Cascade", "Arrange the windows overlapping", {}, {}, {}},
        {kWindowTileHorz, "&Tile", "Arrange the windows side by side", {}, {}, {}},
        // Help
        {kHelpFinder, "&Help Contents...", "Show the help topics", "help-contents", "?", {}},
        {kTipOfTheDay, "Ti&p of the Day...", "Show a tip about Halvaro", "dialog-information", "Tip", {}},
        {kExtendedHelp,
         "&Show Extended Help",
         "Show or hide the help texts of the flow pages",
         "help-browser",
         "?+",
         {}},
        {kVideoDemo, "&Video Tutorial", "Run the video tutorial", "media-playback-start", "Vid", {}},
        {kOpenManuals, "Open Manuals &Bookcase", "Open the manuals", "help-contents", "Man", {}},
        {kSupportEmail, "&EMAIL Technical Support...", "Write to technical support", "mail-send", "@", {}},
        {kWebLink, "Dravenor on the Web", "Open the maker's web page", "web-browser", "www", {}},
        {kAppAbout, "&About Halvaro...", "Show the version of Halvaro", "help-about", "i", {}},
    };
}

} // namespace

const QList<TFrameCommand>& FrameCommandTable() {
    // The first call copies the kNeeds strings above. They are constructed during static
    // initialization, so that call has to come after it, not from another file's static object.
    static const QList<TFrameCommand> table = MakeTable();
    return table;
}

// Returns a pointer into the table, not a copy, so the caller must not delete it. The first call
// builds the hash and, through FrameCommandTable, the table itself if it does not exist yet; later
// calls cost one hash lookup.
const TFrameCommand* FindFrameCommand(int id) {
    static const QHash<int, const TFrameCommand*> index = [] {
        QHash<int, const TFrameCommand*> byId;
        // The loop variable has to be a reference: the address of a copy would dangle after each
        // round. insert replaces an existing key, so with a repeated id the later row would win
        // and the earlier one could not be found.
        for (const TFrameCommand& command : FrameCommandTable())
            byId.insert(command.id, &command);
        return byId;
    }();
    // An id missing from the table gives nullptr, which FrameCommandIcon turns into a null icon.
    return index.value(id, nullptr);
}

// An entry holds just the id, so an id added here also needs a row in FrameCommandTable for
// FindFrameCommand to find its texts. The reverse does not hold: the edit commands, the schematic
// viewer's own commands, Interrupt, Crossprobe and the critical path view have rows but no menu
// entry.
const QList<TMenuTable>& FrameMenuTables() {
    // Separators count as entries: File has 22, made of 17 commands in six groups with five zeros
    // between them. The submenu text is filled in for the two recent lists only, and it carries a
    // mnemonic that the command's own text lacks: "Recent Pro&jects" here, "Recent Projects" in
    // the row.
    static const QList<TMenuTable> menus = {
        {"&File",
         {{kFileNew, {}},
          {kFileOpen, {}},
          {std_cmd::kFileClose, {}},
          {kFileSave, {}},
          {kFileSaveAs, {}},
          {0, {}},
          {kNewProject, {}},
          {kOpenProject, {}},
          {kSaveProject, {}},
          {kSaveProjectAs, {}},
          {0, {}},
          {kRunScript, {}},
          {kSaveCommandFile, {}},
          {kChangeWorkingDirectory, {}},
          {0, {}},
          {kFilePrint, {}},
          {kFilePrintSetup, {}},
          {0, {}},
          {kRecentProjectFirst, "Recent Pro&jects"},
          {kRecentFileFirst, "Recent F&iles"},
          {0, {}},
          {kAppExit, {}}}},
        {"&View", {{kToolBarDialog, {}}, {kViewStatusBar, {}}, {0, {}}, {kReportWindow, {}}}},
        {"&Tools",
         {{kSynthesisWizard, {}},
          {kQuickSetup, {}},
          {kAdvancedFlowTabs, {}},
          {0, {}},
          {kDesignBrowser, {}},
          {kFindWindow, {}},
          {kViewRtlSchematic, {}},
          {kViewGateSchematic, {}},
          {0, {}},
          {kVariableEditor, {}},
          {kConnectExternalTool, {}},
          {kSchematicInBrowser, {}},
          {0, {}},
          {kOptions, {}}}},
        {"&Window", {{kWindowCascade, {}}, {kWindowTileHorz, {}}}},
        {"&Help",
         {{kHelpFinder, {}},
          {kTipOfTheDay, {}},
          {kExtendedHelp, {}},
          {0, {}},
          {kVideoDemo, {}},
          {kOpenManuals, {}},
          {kSupportEmail, {}},
          {0, {}},
          {kAppAbout, {}}}},
    };
    return menus;
}
