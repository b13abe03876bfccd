/*
 * Receives the engine's C callbacks and turns them into tools, messages and commands of the
 * schematic viewer. Engine handles are first wrapped as content objects; a show or highlight
 * request then goes through the registered schematic factory, while commands and zoom work on the
 * schematic document that FindSchematicDocument returns. Design notices pass through one
 * long-lived follower, which is given NotifyDesignViewsChanging to call. Registration at the end
 * of the file connects all of this.
 */
#include "schematic/SchematicEngineCallbacks.h"

#include "app/gui_util/ValueText.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/content/ContentLookup.h"
#include "design/content/ObjectIds.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentView.h"
#include "engine/api/timing.h"
#include "engine/api/zorovure.h"
#include "options/TOptions.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewFactory.h"
#include "schematic/TNLViewTool.h"
#include "schematic/TSchematicChangeFollower.h"

namespace {

// The result is null when no factory is registered under the tool's name or when it is of another
// type.
TNLViewFactory* SchematicFactory(TDalManager& registry) {
    return dynamic_cast<TNLViewFactory*>(registry.FindFactory(TNLViewTool::kName));
}

// The engine passes NULL for "no output file".
std::optional<QString> OutputFileOf(const char* outputFile) {
    if (outputFile == nullptr)
        return std::nullopt;
    // An empty name from the engine stays a set value here, distinct from no output file.
    return QString::fromUtf8(outputFile);
}

TDalGuiTool* CreateSchematicTool(TDalContentBase* content, bool replace, const QString& symbolLibrary,
                                 const std::optional<QString>& outputFile) {
    TDalManager* registry = GetDalManager();
    TNLViewFactory* factory = registry ? SchematicFactory(*registry) : nullptr;
    if (!factory)
        return nullptr;
    // CreateTool has no parameters for the library and output file, so they are left on the
    // factory before the call.
    factory->SetShowRequest(symbolLibrary, outputFile);
    auto* tool =
        dynamic_cast<TDalGuiTool*>(registry->CreateTool(content, TNLViewTool::kName, replace, true, 0, 0));
    // The request is cleared even when creation failed; otherwise the next schematic opened by
    // other means would inherit this library and output file.
    factory->SetShowRequest(QString(), std::nullopt);
    return tool;
}

// Gives null while there is no main window or no options, so callers must test it.
TSchViewOpts* ViewerSettings() {
    const THVRMainWin* main = GetMainWin();
    TOptions* options = main ? main->GetOptions() : nullptr;
    return options ? &options->GetSchViewOpts() : nullptr;
}

} // namespace

// A browserFlag of 0 opens the object in a schematic of its own. Any other value selects it in the
// design browser, and the library, output file and replace arguments are then not used.
void OnEngineShowSchematic(void* object, int type, int browserFlag, const char* symbolLibrary,
                           const char* outputFile, int replace) {
    if (object == nullptr)
        return;
    TDalContentBase* content = CreateContent(type, object, nullptr);
    if (content == nullptr)
        return;
    if (browserFlag == 0) {
        CreateSchematicTool(content, replace != 0, QString::fromUtf8(symbolLibrary ? symbolLibrary : ""),
                            OutputFileOf(outputFile));
        return;
    }
    TDalContentBase* root = GetRootContent();
    TDalManager* registry = GetDalManager();
    if (root == nullptr || registry == nullptr)
        return;
    // An existing browser on the root is used again. It has to exist before the message is sent,
    // or there would be nothing to make the selection.
    if (registry->FindTool(root->GetToolPath(QStringLiteral("Browser"))) == nullptr)
        registry->CreateTool(root, QStringLiteral("Browser"), false, true, 0, 0);
    // The message names the browser's control as its path and is sent to every tool name, with the
    // object to select as its only content.
    TDalMessage message(root->GetToolPath(QStringLiteral("Browser Control")), DalMsgSelect);
    message.AddObject(content);
    message.SendTo(QStringLiteral("*"));
}

void OnEngineHighlightPath(void* engineView) {
    TDalContentView* view = TDalContentView::FindOrCreate(engineView);
    // Nothing is drawn when the view is unknown or when the conversion of hierarchy jumps returns
    // 0. The conversion runs before the path is read from the engine.
    if (view == nullptr || ConvertAndFindHierJumps(engineView) == 0)
        return;
    TDalContentArray<> path;
    CreateContentsFromHighlightPath(path, view, dly_get_hilight_path());
    if (path.IsEmpty())
        return;
    QString library;
    // The first object on the path that names a symbol library decides it for the whole schematic.
    // If the first two give an empty name and the third gives a file, that file is used and the
    // rest are not asked.
    for (int i = 0; i < path.GetSize() && library.isEmpty(); ++i)
        library = path[i]->GetSymbolLibraryFile(nullptr);
    TDalGuiTool* tool = CreateSchematicTool(view, true, library, std::nullopt);
    if (tool == nullptr)
        return;
    TDalMessage message(view->GetPath(true), DalMsgHighlightPath);
    message.SetObjects(path);
    // Naming the receiver directs the highlight to the tool just created, as other schematics may
    // be listening under the same tool name.
    message.SetReceiver(tool);
    message.SendTo(TNLViewTool::kName);
}

// Returns 1 once the command has been handed to a schematic, whatever the widget answers, and 0
// when there is none. All words are passed on, argv[0] included.
int OnEngineSchematicCommand(int argc, char** argv) {
    TNLViewDoc* document = FindSchematicDocument();
    if (document == nullptr)
        return 0;
    QStringList texts;
    for (int i = 0; i < argc; ++i)
        texts << QString::fromUtf8(argv[i]);
    document->RunWidgetCommand(texts);
    return 1;
}

// With one argument the current maximum is reported; with two it is set first and then reported.
// Any other count returns 0 without output.
int OnEngineMaxZoom(int argc, char** argv) {
    if (argc != 1 && argc != 2)
        return 0;
    const TNLViewDoc* document = FindSchematicDocument();
    TNLViewCtrl* control = document ? document->GetSchematicControl() : nullptr;
    TSchViewOpts* settings = ViewerSettings();
    if (argc == 2) {
        // The test is written as not greater than 0, so that a NaN is refused along with 0 and
        // negative values. A refused value changes neither the control nor the settings.
        float zoom = 0.0f;
        // A zoom of 0 or less would leave the schematic nothing to show.
        if (!TextToFloat(QString::fromUtf8(argv[1]), zoom) || !(zoom > 0)) {
            util_printf("Error: Invalid new maximum zoom: %s\n", argv[1]);
            return 0;
        }
        // The control takes the value at once, and the settings keep it so that a later
        // ApplySettings does not put the old maximum back. Either may be missing.
        if (control)
            control->SetMaxzoom(zoom);
        if (settings)
            settings->SetMaxZoom(zoom);
    }
    // The control's own value is preferred, then the stored setting, then 0 when neither exists.
    const double current = control ? control->GetMaxzoom() : (settings ? settings->GetMaxZoom() : 0.0);
    util_printf("Info: Current maximum zoom is %f\n", current);
    return 1;
}

// The main window is told first, if there is one; the tools and documents are notified even
// without it.
void NotifyDesignViewsChanging() {
    if (THVRMainWin* main = GetMainWin())
        SendHvrMessage(main, hvr_msg::kOptimizeStart, hvr_msg::kOptimizeStart, 0);
    TDalMessage message(QStringLiteral("*"), DalMsgDesignChanging);
    message.AddObject(GetRootContent());
    message.AddDestination(TNLViewTool::kName);
    message.SendTo(QStringLiteral("Browser"));
    // The message reaches the first window of each object; a second window
    // of one (its tool chained behind) greys as well.
    for (TNLViewDoc* document : SchematicDocuments())
        if (!document->IsModified())
            document->SetModifiedFlag(true);
}

void OnEngineDesignNotify(vorta_notify_event event, void* object, int type, int subcode) {
    // One follower serves every notice for the rest of the program. It is created on the first
    // notice, so nothing has to be set up at registration.
    static TSchematicChangeFollower follower(&NotifyDesignViewsChanging);
    follower.Follow(event, CreateContent(type, object, nullptr), subcode);
}

void RegisterSchematicEngineCallbacks() {
    // The argument order is the engine's: show, highlight, command, maximum zoom.
    vorta_register_schematic_viewer(&OnEngineShowSchematic, &OnEngineHighlightPath, &OnEngineSchematicCommand,
                                    &OnEngineMaxZoom);
    vorta_register_notify(&OnEngineDesignNotify);
}
