// The design browser's tree against a plain tree widget, in one run.
//
// On the array multiplier of db_load (about 6,800 generic gates, 7,000 nets,
// made by Yosys once) measures, alternating, from an empty content store:
//   - the browser: a design-hierarchy control made and rebuilt, its "Nets"
//     folder of the multiplier's view opened and a net selected
//     (SelectContent) that is a bit in the middle of the widest bus;
//   - the alternative: a QTreeWidget filled with one item per net of the same
//     view, read from the engine (hier_gen_* walk, each net's name), and the
//     same net's item made current.
// The timed regions hold only that work: the net to select is found in the
// engine before either clock starts.
// Goal: the browser takes at most 2 times the alternative, and the folder's
// children are made only when it opens (the bits of a bus when the bus opens).

#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalManager.h"
#include "design/browser/TDBHierCtrl.h"
#include "design/browser/TDBHierCtrlFactory.h"
#include "design/browser/TGuiTreeItemDefTable.h"
#include "design/content/BusNames.h"
#include "design/content/TDalContentNet.h"
#include "engine/api/hier.h"
#include "multiplier_design.h"

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

namespace {

using bench::Clock;
using bench::Median;
using bench::Millis;

// The child of that label, the item opened first.
QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& label) {
    if (item == nullptr)
        return nullptr;
    item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == label)
            return item->child(i);
    return nullptr;
}

int CountItems(const QTreeWidgetItem* item) {
    int count = item->childCount();
    for (int i = 0; i < item->childCount(); ++i)
        count += CountItems(item->child(i));
    return count;
}

// Each net of the engine view in the engine's order.
template <class Visit> void ForEachNet(void* view, Visit visit) {
    hier_gen_struct* gen = hier_gen_create_and_init(view, HIER_VIEW, HIER_NET);
    for (hier_gen_advance(gen); !hier_gen_is_done(gen); hier_gen_advance(gen))
        visit(hier_gen_get_current_element(gen));
    hier_gen_destroy(gen);
}

// The bit in the middle of the widest bus among the view's nets (of equal
// widths the first base in name order).
void* DeepBusBit(void* view) {
    std::map<QString, std::vector<void*>> buses;
    ForEachNet(view, [&](void* net) {
        QString base;
        int index = 0;
        if (ParseBusBitName(QString::fromUtf8(hier_net_get_name(net)), base, index))
            buses[base.toLower()].push_back(net);
    });
    const std::vector<void*>* widest = nullptr;
    for (const auto& [base, bits] : buses)
        if (widest == nullptr || bits.size() > widest->size())
            widest = &bits;
    return widest != nullptr ? (*widest)[widest->size() / 2] : nullptr;
}

// The alternative: one item per net read from the engine, the target's item
// made current.
void FillPlainTree(QTreeWidget& tree, void* view, void* target) {
    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* current = nullptr;
    ForEachNet(view, [&](void* net) {
        items.append(new QTreeWidgetItem(QStringList{QString::fromUtf8(hier_net_get_name(net))}));
        if (net == target)
            current = items.back();
    });
    tree.addTopLevelItems(items);
    tree.setCurrentItem(current);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "halvaro-bench-browser-select";
    if (!bench::LoadMultiplierDesign(dir))
        return 1;
    // The contents answer only while a tool registry exists and is unlocked.
    TDalManager registry;
    TGuiTreeItemDefTable table;
    TDBHierCtrlFactory::AddBrowserItemDefs(table);
    void* library = hier_libset_find_library_by_name(hier_get_global_libset(), "work");
    void* cell = library != nullptr ? hier_library_find_cell_by_name(library, "mul") : nullptr;
    void* view = cell != nullptr ? hier_cell_get_first_view(cell) : nullptr;
    void* target = view != nullptr ? DeepBusBit(view) : nullptr;
    if (target == nullptr) {
        std::fprintf(stderr, "no bus among the multiplier's nets\n");
        return 1;
    }
    int nets = 0;
    ForEachNet(view, [&](void*) { ++nets; });

    const int runs = 9;
    std::vector<double> browserTimes, plainTimes;
    int items = 0;
    QString selected;
    for (int run = 0; run < runs; ++run) {
        TDalContentCache store;
        TDalContentCache::Install(&store);
        TDalContentNet* net = TDalContentNet::FindOrCreate(target, nullptr);
        auto start = Clock::now();
        TDBHierCtrl control(true, false);
        control.Rebuild();
        QTreeWidgetItem* folder =
            Child(Child(Child(Child(control.invisibleRootItem(), "work"), "mul"), "rtl"), "Nets");
        if (folder != nullptr)
            folder->setExpanded(true);
        control.SelectContent(net);
        browserTimes.push_back(Millis(Clock::now() - start));
        if (folder == nullptr) {
            std::fprintf(stderr, "no Nets folder in the multiplier's view\n");
            return 1;
        }
        selected = control.currentItem() != nullptr ? control.currentItem()->text(0) : QString();
        items = CountItems(control.invisibleRootItem());
        control.ResetTree(nullptr);
        TDalContentCache::Install(nullptr);

        start = Clock::now();
        QTreeWidget plain;
        FillPlainTree(plain, view, target);
        plainTimes.push_back(Millis(Clock::now() - start));
    }
    const double browser = Median(browserTimes);
    const double plain = Median(plainTimes);
    std::printf("multiplier: %d nets; the browser made %d tree items, \"%s\" selected\n", nets, items,
                qPrintable(selected));
    std::printf("plain QTreeWidget, one item per net    : %8.2f ms (median of %d, %.2f-%.2f)\n", plain, runs,
                bench::Minimum(plainTimes), bench::Maximum(plainTimes));
    std::printf("Nets opened, a bus bit selected        : %8.2f ms (%.2f-%.2f) = %.2fx the plain tree (goal "
                "at most 2x)\n",
                browser, bench::Minimum(browserTimes), bench::Maximum(browserTimes), browser / plain);
    std::filesystem::remove_all(dir);
    return 0;
}
