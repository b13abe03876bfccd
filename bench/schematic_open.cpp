// Opening the schematic view of a mapped design against the stand-alone
// schematic-view program's load of the same netlist, in one run.
//
// The design: the timing benchmark's (48 registers of bench/timed_runs.h's
// chain, mapped for iCE40 and flattened, about 6,000 cells), written by the
// engine as Yosys JSON too.
// Schematic view: from an empty content store, the mapped view's content as
// view_schematic hands it over, a new TNLViewCtrl set up as the viewer
// window sets it up (its settings, the view's symbol library) and
// OpenContent: the module built from the contents, every widget command,
// the load and the layout ("show").
// schematic-view: what the program does before it shows its window: read
// the JSON, turn it into widget commands and run them on a new widget.
// Goal: the schematic view at most 1.5 times schematic-view. The program
// prints the figures and the ratio; it asserts nothing.

#include "YosysNetlist.h"
#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalManager.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDesignContentProvider.h"
#include "engine/api/zorovure.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewCtrlOwner.h"
#include "timed_runs.h"
#include "widgets/schematic/SchematicWidget.h"
#include "widgets/schematic/layout/Drawing.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tcl.h>
#include <vector>

namespace {

using namespace bench;
namespace fs = std::filesystem;

// What view_schematic hands to the viewer.
struct Shown {
    void* object = nullptr;
    int type = -1;
};
Shown g_shown;

void RecordShow(void* object, int type, int, const char*, const char*, int) {
    g_shown = {object, type};
}

// The view's side of the control: its document's symbol library, which for
// a mapped view is the technology's, as the schematic tool takes it.
class ViewOwner : public TNLViewCtrlOwner {
public:
    explicit ViewOwner(QString library) : m_library(std::move(library)) {}
    void SetDocumentInvalid(bool) override {}
    QString GetSymbolLibraryName() const override { return m_library; }
    void RefreshFrameTitle() override {}
    void OnModuleShown() override {}
    void OnOpenedUp(TDalContentBase*) override {}
    void ActivateView() override {}

private:
    QString m_library;
};

struct Opened {
    double ms = 0;
    int instances = 0;
    int pages = 0;
};

// What the widget drew: its instances on all pages and the pages.
void Describe(const schematic::SchematicWidget& widget, Opened& opened) {
    const schematic::Drawing* drawing = widget.Scene().CurrentDrawing();
    if (drawing == nullptr)
        return;
    for (const schematic::Sheet& page : drawing->pages)
        opened.instances += static_cast<int>(
            std::count_if(page.symbols.begin(), page.symbols.end(), [](const schematic::DrawnSymbol& symbol) {
                return symbol.kind == schematic::NodeKind::Instance;
            }));
    opened.pages = static_cast<int>(drawing->pages.size());
}

Opened OpenSchematicView(TSchViewOpts& settings) {
    Opened opened;
    TDalContentCache store;
    TDalContentCache::Install(&store);
    const auto start = Clock::now();
    {
        TDalContentBase* view = CreateContent(g_shown.type, g_shown.object, nullptr);
        ViewOwner owner(view != nullptr ? view->GetSymbolLibraryFile(nullptr) : QString());
        TNLViewCtrl control(&owner);
        control.SetFitpage(1);
        control.SetSheetwidth(22.0f);
        control.SetSheetheight(17.0f);
        control.SetInstdrag(0);
        control.SetSettingsSource(&settings);
        if (view == nullptr || !control.OpenContent(view)) {
            std::fprintf(stderr, "the schematic view did not open\n");
            std::exit(1);
        }
        opened.ms = Millis(Clock::now() - start);
        Describe(control, opened);
    }
    TDalContentCache::Install(nullptr);
    return opened;
}

Opened OpenSchematicViewer(const QString& json) {
    Opened opened;
    const auto start = Clock::now();
    QFile file(json);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(json));
        std::exit(1);
    }
    const NetlistCommands netlist = ConvertYosysJson(file.readAll(), NetlistOptions());
    schematic::SchematicWidget widget;
    for (const QString& command : netlist.commands) {
        int status = 0;
        const QString answer = widget.commandline(&status, command);
        if (!status) {
            std::fprintf(stderr, "schematic-view: %s: %s\n", qPrintable(command.left(120)),
                         qPrintable(answer));
            std::exit(1);
        }
    }
    opened.ms = Millis(Clock::now() - start);
    Describe(widget, opened);
    return opened;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!FindYosys())
        return 1;
    const fs::path home = EnterRegisterChainFolder("halvaro-bench-schematic-open", 48);
    util_set_IO_handler(Silent);
    vorta_register_schematic_viewer(&RecordShow, nullptr, nullptr, nullptr);
    TDesignContentProvider::Install();
    Tcl_Interp* interp = Tcl_CreateInterp();
    if (Tcl_AppInit(interp) != TCL_OK || !MapRegisterChain(interp) || !Eval(interp, "view_schematic -view") ||
        !g_shown.object)
        return 1;
    const QString json = QString::fromStdString((home / "mapped.json").string());
    // The contents answer only while a tool registry exists and is unlocked.
    TDalManager registry;
    TSchViewOpts settings;

    // One round each first: the symbol library is prepared once, fonts load.
    OpenSchematicView(settings);
    OpenSchematicViewer(json);
    const int runs = 5;
    std::vector<double> ours, viewer;
    Opened view, program;
    for (int run = 0; run < runs; ++run) {
        view = OpenSchematicView(settings);
        ours.push_back(view.ms);
        program = OpenSchematicViewer(json);
        viewer.push_back(program.ms);
    }
    std::printf("design: %d instances in the schematic view (%d pages), %d in schematic-view's (%d pages)\n",
                view.instances, view.pages, program.instances, program.pages);
    std::printf("schematic-view, JSON read, loaded, laid out : median %8.1f ms, fastest %8.1f ms\n",
                Median(viewer), Minimum(viewer));
    std::printf("schematic view opened (contents to layout)  : median %8.1f ms, fastest %8.1f ms\n",
                Median(ours), Minimum(ours));
    std::printf("schematic view / schematic-view             : %.2f (goal at most 1.5)\n",
                Median(ours) / Median(viewer));
    LeaveWorkingFolder(interp, home);
    return 0;
}
