// The design browser's tree against a plain tree widget.
//
// On the array multiplier of db_load (about 6,800 generic gates, made by
// Yosys once), measures side by side in one run:
//   - the design-hierarchy control: opening the "Nets" folder of the
//     multiplier's view and selecting its last net (SelectContent), from an
//     empty content store and a tree made afresh;
//   - filling a QTreeWidget at once with the same labels in the same shape.
// Goal: the browser takes at most 3 times the plain fill.

#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalManager.h"
#include "design/ContentLookup.h"
#include "design/TDalContentNet.h"
#include "design/TDalContentView.h"
#include "design/browser/TDBHierCtrl.h"
#include "design/browser/TDBHierCtrlFactory.h"
#include "design/browser/TGuiTreeItemDefTable.h"
#include "multiplier_design.h"

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace zorovure;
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

// The labels of a tree, in its shape.
struct Labels {
    QString text;
    std::vector<Labels> children;
};

Labels CollectLabels(const QTreeWidgetItem* item) {
    Labels labels{item->text(0), {}};
    for (int i = 0; i < item->childCount(); ++i)
        labels.children.push_back(CollectLabels(item->child(i)));
    return labels;
}

// The items of a plain tree with those labels.
QList<QTreeWidgetItem*> MakeItems(const Labels& labels) {
    QList<QTreeWidgetItem*> items;
    for (const Labels& child : labels.children) {
        auto* item = new QTreeWidgetItem(QStringList{child.text});
        item->addChildren(MakeItems(child));
        items.append(item);
    }
    return items;
}

int CountItems(const QTreeWidgetItem* item) {
    int count = item->childCount();
    for (int i = 0; i < item->childCount(); ++i)
        count += CountItems(item->child(i));
    return count;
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

    const int runs = 7;
    std::vector<double> browserTimes, plainTimes, everyNetTimes;
    int items = 0;
    QString selected;
    for (int run = 0; run < runs; ++run) {
        TDalContentCache store;
        TDalContentCache::Install(&store);
        auto start = Clock::now();
        TDBHierCtrl control(true, false);
        control.Rebuild();
        QTreeWidgetItem* nets = Child(Child(Child(control.invisibleRootItem(), "work"), "mul"), "rtl");
        if (Child(nets, "Nets") == nullptr) {
            std::fprintf(stderr, "no Nets folder in the multiplier's view\n");
            return 1;
        }
        Child(nets, "Nets")->setExpanded(true);
        TDalContentView* mul = TDalContentView::FindByPath("/sx0/work/mul/rtl");
        TDalContentArray<TDalContentNet> all;
        mul->GetNets(all, nullptr, true);
        control.SelectContent(all.GetAt(all.GetSize() - 1));
        browserTimes.push_back(Millis(Clock::now() - start));
        selected = control.currentItem() != nullptr ? control.currentItem()->text(0) : QString();
        items = CountItems(control.invisibleRootItem());

        // The same labels in the same shape, all at once.
        const Labels labels = CollectLabels(control.invisibleRootItem());
        start = Clock::now();
        QTreeWidget plain;
        plain.addTopLevelItems(MakeItems(labels));
        plain.expandAll();
        plainTimes.push_back(Millis(Clock::now() - start));

        // The browser reads every net of the view to group the bits into
        // buses: a plain tree listing each of them, for scale.
        QStringList netNames;
        for (const TDalContentNet* net : all)
            netNames.append(net->GetName());
        start = Clock::now();
        QTreeWidget everyNet;
        QList<QTreeWidgetItem*> netItems;
        for (const QString& name : netNames)
            netItems.append(new QTreeWidgetItem(QStringList{name}));
        everyNet.addTopLevelItems(netItems);
        everyNetTimes.push_back(Millis(Clock::now() - start));
        control.ResetTree(nullptr);
        TDalContentCache::Install(nullptr);
    }
    const double browser = Median(browserTimes);
    const double plain = Median(plainTimes);
    const double everyNet = Median(everyNetTimes);
    std::printf("multiplier: %d tree items, the last net \"%s\" selected\n", items, qPrintable(selected));
    std::printf("plain QTreeWidget, same labels at once : %8.2f ms (median of %d)\n", plain, runs);
    std::printf(
        "Nets opened, SelectContent of the last : %8.2f ms = %.1fx the plain fill (goal at most 3x)\n",
        browser, browser / plain);
    std::printf("plain QTreeWidget, one item per net    : %8.2f ms = the browser at %.1fx\n", everyNet,
                browser / everyNet);
    std::filesystem::remove_all(dir);
    return 0;
}
