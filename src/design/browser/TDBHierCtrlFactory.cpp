/*
 * Sets up the design browser at start-up and creates its tool. InitFactory builds the table of
 * item definitions from a fixed list of rows, loads the filters and registers the API;
 * ShutdownFactory saves the filters before it drops the table. The rows are plain constants, so a
 * new kind of tree item starts as a new row.
 */
#include "design/browser/TDBHierCtrlFactory.h"

#include "app/toolframe/TDalManager.h"
#include "design/browser/TDBApi.h"
#include "design/browser/TDBCtrlTool.h"
#include "design/browser/TGuiBrowserNode.h"
#include "design/browser/TGuiTreeItemDef.h"
#include "design/browser/TGuiTreeItemDefTable.h"

namespace {

// The context-menu resource of every row.
constexpr quint32 kBrowserMenu = 300;

// One definition as constant data: the key it is found by, its submenu within the shared menu
// resource, and its images.
struct ItemRow {
    const char* key;
    int submenu;
    const char* open;  // image of the open state
    const char* close; // of the closed state, or NULL
};

// The rows in the table's order; the images are the program's own.
const ItemRow kRows[] = {
    {"Library Set", 1, "libset", nullptr},
    {"Library", 4, "library_open", "library_closed"},
    {"Cell", 5, "cell", nullptr},
    {"View", 2, "view", nullptr},
    {"Instance", 3, "instance", nullptr},
    {"Net", 1, "net", nullptr},
    {"Port", 1, "port_bidir", nullptr},
    {"port bidir", 1, "port_bidir", nullptr},
    {"port input", 1, "port_input", nullptr},
    {"port output", 1, "port_output", nullptr},
    {"port clock", 1, "port_clock", nullptr},
    {"Pin", 1, "port_bidir", nullptr},
    {"pin bidir", 1, "port_bidir", nullptr},
    {"pin input", 1, "port_input", nullptr},
    {"pin output", 1, "port_output", nullptr},
    {"pin clock", 1, "port_clock", nullptr},
    {"Folder", 1, "folder_open", "folder_closed"},
    {"port in folder", 1, "port_folder_open", "port_folder_closed"},
    {"port out folder", 1, "port_folder_open", "port_folder_closed"},
    {"port bidir folder", 1, "port_folder_open", "port_folder_closed"},
    {"port clock folder", 1, "port_folder_open", "port_folder_closed"},
};

QString Resource(const char* image) {
    // Builds a path into Qt's compiled-in resources: "libset" becomes ":/browser/libset.xpm".
    return QStringLiteral(":/browser/%1.xpm").arg(QLatin1String(image));
}

} // namespace

TDBHierCtrlFactory::TDBHierCtrlFactory() : TDalFactory(TDBCtrlTool::kName) {}

// Defined here because the header only declares the table's class, and deleting it through the
// unique_ptr needs the full type.
TDBHierCtrlFactory::~TDBHierCtrlFactory() = default;

void TDBHierCtrlFactory::AddBrowserItemDefs(TGuiTreeItemDefTable& table) {
    for (const ItemRow& row : kRows) {
        auto definition = std::make_unique<TGuiTreeItemDef>(QString::fromLatin1(row.key));
        // All rows share menu 300 and differ in the submenu: "Library" takes 4, "Cell" takes 5.
        definition->SetMenu(kBrowserMenu, row.submenu);
        definition->AddImage(TGuiBrowserNode::kOpen, table.LoadBitmap(Resource(row.open)));
        // Only rows with a second image get one for the closed state, here the libraries and the
        // folders.
        if (row.close != nullptr)
            definition->AddImage(TGuiBrowserNode::kClose, table.LoadBitmap(Resource(row.close)));
        table.AddItemDef(std::move(definition));
    }
}

bool TDBHierCtrlFactory::InitFactory() {
    m_table = std::make_unique<TGuiTreeItemDefTable>();
    AddBrowserItemDefs(*m_table);
    // Comes after the rows, so the filters are read into a table that already has its definitions.
    m_table->LoadFilters();
    // Without a manager the API is not registered, yet the factory still counts as initialised.
    if (TDalManager* manager = GetDalManager())
        manager->RegisterApi(new TDBApi()); // the registry owns its APIs
    return true;
}

void TDBHierCtrlFactory::ShutdownFactory() {
    // Saving needs the table alive, so it comes before the reset; a second call finds no table and
    // does nothing.
    if (m_table)
        m_table->SaveFilters();
    m_table.reset();
}

TDalToolBase* TDBHierCtrlFactory::CreateTool(TDalContentBase* content, int, int) {
    return new TDBCtrlTool(content);
}
