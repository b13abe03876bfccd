/*
 * Builds a tree of technologies from the shared catalogue, reads the user's choice back from it,
 * and fills combo and check lists. FillTree clears the tree, lays down roots and notes, adds
 * manufacturers and families, then hands over to SelectTechnology. The items hold no link to their
 * catalogue records, so GetSelectedTechnology takes the item texts and looks them up again, and
 * text compared without case is the key throughout. The part, speed and package combos take a
 * string list from the catalogue and pass through FillListCombo to FillComboBox.
 */
#include "options/TDeviceSettingsCtrl.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>

namespace {

const QString kAsicRoot = QStringLiteral("ASIC");
const QString kFpgaRoot = QStringLiteral("FPGA/CPLD");

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Measures in the widget's own font, so the font has to be set before the list is filled. An empty
// list gives 0.
int WidestEntry(const QWidget* widget, const QStringList& items) {
    const QFontMetrics metrics(widget->font());
    int widest = 0;
    for (const QString& item : items)
        widest = std::max(widest, metrics.horizontalAdvance(item));
    return widest;
}

// Gives null for a missing parent or an index past the last child, so callers can chain lookups
// without testing for empty branches.
QTreeWidgetItem* ChildOf(QTreeWidgetItem* parent, int index) {
    return parent && index < parent->childCount() ? parent->child(index) : nullptr;
}

// A null list and an index outside it both give an empty string, so GetSpeedAt and GetPartAt need
// no check of their own.
QString EntryAt(const QStringList* list, int index) {
    return list && index >= 0 && index < list->size() ? list->at(index) : QString();
}

} // namespace

TDeviceSettingsCtrl::TDeviceSettingsCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    Catalogue().EnsureLoaded();
}

// Walks the siblings until one sorts after the text, then inserts there. With "A" and "C" present,
// "b" passes "A", stops at "C" and lands at position 1. An equal text goes behind the one already
// there; duplicates are not merged here, so a caller that wants one item per text must search
// first.
QTreeWidgetItem* TDeviceSettingsCtrl::InsertSorted(QTreeWidgetItem* parent, const QString& text) {
    // Created without a parent, because giving one here would append the item at the end at once.
    // The insertion below hands ownership to the tree.
    auto* item = new QTreeWidgetItem(QStringList{text});
    const int count = parent ? parent->childCount() : topLevelItemCount();
    int position = 0;
    while (position < count) {
        QTreeWidgetItem* sibling = parent ? parent->child(position) : topLevelItem(position);
        // The top-level "No FPGA devices" note stays last.
        if (!parent && sibling->data(0, Qt::UserRole).toBool())
            break;
        if (text.compare(sibling->text(0), Qt::CaseInsensitive) < 0)
            break;
        ++position;
    }
    if (parent)
        parent->insertChild(position, item);
    else
        insertTopLevelItem(position, item);
    return item;
}

// Makes one pass over the catalogue's records. With roots the levels are root, manufacturer,
// family; with noAsic the manufacturers are themselves the top items, and a null root stands for
// that top level in the calls below.
bool TDeviceSettingsCtrl::FillTree(TDeviceSettingsCtrl* tree, const QString& manufacturer,
                                   const QString& family, bool noAsic, int direction) {
    if (!tree)
        return false;
    TDeviceCatalogue& catalogue = Catalogue();
    catalogue.EnsureLoaded();
    tree->clear();
    QTreeWidgetItem* asicRoot = noAsic ? nullptr : tree->InsertSorted(nullptr, kAsicRoot);
    QTreeWidgetItem* fpgaRoot = noAsic ? nullptr : tree->InsertSorted(nullptr, kFpgaRoot);
    if (catalogue.CountTechnologies(TTechObject::kFpga) == 0) {
        if (fpgaRoot) {
            tree->InsertSorted(fpgaRoot, QStringLiteral("No FPGA devices"));
        } else {
            // Without roots the note is a top item beside the manufacturers. The flag in the user
            // role is what InsertSorted looks for to put manufacturers above it; under a root the
            // note is an ordinary child and carries no flag.
            auto* note = new QTreeWidgetItem(tree, QStringList{QStringLiteral("No FPGA devices")});
            note->setData(0, Qt::UserRole, true);
        }
    }
    if (asicRoot && catalogue.CountTechnologies(TTechObject::kAsic) == 0)
        tree->InsertSorted(asicRoot, QStringLiteral("No ASIC devices"));
    int manufacturers = 0;
    for (const TTechObject* record : catalogue.GetTechnologies()) {
        const bool asic = record->type == TTechObject::kAsic;
        if ((noAsic && asic) || !record->MatchesDirection(direction))
            continue;
        QTreeWidgetItem* root = asic ? asicRoot : fpgaRoot;
        // The search for an existing manufacturer starts at the first item of the level. An empty
        // level has no first item, which leads straight to insertion.
        QTreeWidgetItem* first = root ? ChildOf(root, 0) : tree->topLevelItem(0);
        QTreeWidgetItem* item = first ? tree->FindSiblingItem(first, record->manufacturer) : nullptr;
        // Records that share a manufacturer share one item, so only the first of them inserts it
        // and raises the count.
        if (!item) {
            item = tree->InsertSorted(root, record->manufacturer);
            ++manufacturers;
        }
        // A record without a family leaves its manufacturer as a leaf, which GetSelectedTechnology
        // resolves through its second lookup.
        if (!record->family.isEmpty())
            tree->InsertSorted(item, record->family);
    }
    SelectTechnology(tree, manufacturer, family);
    // Zero means that no record passed the type and direction filter. The report comes last, when
    // the tree is filled and its selection set.
    if (manufacturers == 0)
        catalogue.ReportNoLibraries();
    return true;
}

void TDeviceSettingsCtrl::SelectTechnology(TDeviceSettingsCtrl* tree, const QString& manufacturer,
                                           const QString& family) {
    QTreeWidgetItem* first = tree->topLevelItem(0);
    QTreeWidgetItem* selected = nullptr;
    if (first && !manufacturer.isEmpty() && !family.isEmpty()) {
        // The tree does not store whether it was filled with roots, so the text of its first top
        // item decides at which level the manufacturers are.
        const bool roots = SameText(first->text(0), kAsicRoot) || SameText(first->text(0), kFpgaRoot);
        QTreeWidgetItem* found = nullptr;
        if (roots) {
            for (int i = 0; i < tree->topLevelItemCount() && i < 2 && !found; ++i)
                if (QTreeWidgetItem* child = ChildOf(tree->topLevelItem(i), 0))
                    found = tree->FindSiblingItem(child, manufacturer);
        } else {
            found = tree->FindSiblingItem(first, manufacturer);
        }
        // Only a family item can be selected here. A manufacturer that is not found or has no
        // children leaves the choice to the fallback below.
        if (QTreeWidgetItem* child = found ? ChildOf(found, 0) : nullptr)
            selected = tree->FindSiblingItem(child, family);
    }
    // In an empty tree first is null as well, which leaves no current item.
    tree->setCurrentItem(selected ? selected : first);
    tree->viewport()->update();
}

// The two texts are input as well as output: with nothing selected, the caller's own values are
// looked up. On success they are replaced by the catalogue's spelling.
bool TDeviceSettingsCtrl::GetSelectedTechnology(QString& manufacturer, QString& family, bool noAsic,
                                                int direction) const {
    const QString keptManufacturer = manufacturer;
    const QString keptFamily = family;
    const QTreeWidgetItem* selected = currentItem();
    // A top item has no parent, so the manufacturer then stays as the caller passed it.
    if (selected && selected->parent())
        manufacturer = selected->parent()->text(0);
    if (selected)
        family = selected->text(0);
    TDeviceCatalogue& catalogue = Catalogue();
    const TTechObject* record = catalogue.FindTechnology(manufacturer, family);
    bool qualifies = record && !(noAsic && record->type == TTechObject::kAsic);
    // Handles a manufacturer that is a leaf under a root. Selecting "X" under "ASIC" first looks
    // up manufacturer "ASIC" with family "X" and fails; this second try looks up "X" with an empty
    // family. A root or a note normally fails both.
    if (!record && !noAsic && selected) {
        record = catalogue.FindTechnology(selected->text(0), QString());
        qualifies = record != nullptr;
    }
    if (qualifies && record->MatchesDirection(direction)) {
        manufacturer = record->manufacturer;
        family = record->family;
        return true;
    }
    // The lookups worked on the caller's variables, so a failure has to put the saved texts back.
    manufacturer = keptManufacturer;
    family = keptFamily;
    return false;
}

// Searches forward only and does not wrap round: siblings before the item are not looked at. To
// cover a whole level, pass its first item.
QTreeWidgetItem* TDeviceSettingsCtrl::FindSiblingItem(QTreeWidgetItem* item, const QString& text) const {
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent();
    const int count = parent ? parent->childCount() : topLevelItemCount();
    for (int i = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item); i < count; ++i) {
        QTreeWidgetItem* sibling = parent ? parent->child(i) : topLevelItem(i);
        if (SameText(sibling->text(0), text))
            return sibling;
    }
    return nullptr;
}

QTreeWidgetItem* TDeviceSettingsCtrl::FindTopItem(const QString& text) const {
    return FindSiblingItem(topLevelItem(0), text);
}

int TDeviceSettingsCtrl::FillListCombo(QComboBox* combo, const QStringList* list) {
    combo->clear();
    FillComboBox(combo, list, 0);
    return combo->count();
}

int TDeviceSettingsCtrl::FillPartCombo(QComboBox* combo, const QString& manufacturer, const QString& family) {
    return FillListCombo(combo, GetParts(manufacturer, family));
}

int TDeviceSettingsCtrl::FillSpeedCombo(QComboBox* combo, const QString& manufacturer,
                                        const QString& family) {
    return FillListCombo(combo, GetSpeeds(manufacturer, family));
}

int TDeviceSettingsCtrl::FillPackageCombo(QComboBox* combo, const QString& manufacturer,
                                          const QString& family) {
    return FillListCombo(combo, GetPackages(manufacturer, family));
}

int TDeviceSettingsCtrl::FillPackageCombo(QComboBox* combo, const QString& manufacturer,
                                          const QString& family, const QString& part) {
    // The list is a local copy, and its address is used only during the call below; the combo box
    // keeps its own strings.
    const QStringList packages = GetPackagesOfPart(manufacturer, family, part);
    return FillListCombo(combo, &packages);
}

// Titles are added in catalogue order. An entry's position is no index into the catalogue, since
// filtered records leave no gap.
int TDeviceSettingsCtrl::FillTechnologyCombo(QComboBox* combo, bool noAsic, int direction, bool loadedOnly) {
    combo->clear();
    TDeviceCatalogue& catalogue = Catalogue();
    catalogue.EnsureLoaded();
    for (const TTechObject* record : catalogue.GetTechnologies()) {
        if ((noAsic && record->type == TTechObject::kAsic) || !record->MatchesDirection(direction) ||
            (loadedOnly && !record->IsLibraryLoaded()))
            continue;
        combo->addItem(record->GetTitle());
    }
    return combo->count();
}

int TDeviceSettingsCtrl::CountAsicTechnologies() {
    return Catalogue().CountTechnologies(TTechObject::kAsic);
}

int TDeviceSettingsCtrl::CountFpgaTechnologies() {
    return Catalogue().CountTechnologies(TTechObject::kFpga);
}

int TDeviceSettingsCtrl::GetDeviceLists(const QString& manufacturer, const QString& family,
                                        DeviceLists& out) {
    // Cleared first, so that pointers from an earlier call do not survive when the technology has
    // no record with lists.
    out = DeviceLists();
    const TTechObject* record = Catalogue().FindTechnologyWithLists(manufacturer, family);
    if (!record)
        return Catalogue().GetFormType(manufacturer, family);
    // The order must match the member order of DeviceLists, because the values are assigned by
    // position and all have the same type.
    out = {record->GetList(DeviceList::Parts), record->GetList(DeviceList::Speeds),
           record->GetList(DeviceList::Packages), record->GetList(DeviceList::WireLoads),
           record->GetList(DeviceList::ExcludeGates)};
    return record->form;
}

bool TDeviceSettingsCtrl::GetDeviceListsForForm(const QString& manufacturer, const QString& family, int form,
                                                DeviceLists& out) {
    // Tested first because GetDeviceLists clears out even for an unknown technology.
    if (!FindTechnology(manufacturer, family))
        return false;
    return GetDeviceLists(manufacturer, family, out) == form;
}

QString TDeviceSettingsCtrl::GetSpeedAt(const QString& manufacturer, const QString& family, int index) const {
    return EntryAt(GetSpeeds(manufacturer, family), index);
}

QString TDeviceSettingsCtrl::GetPartAt(const QString& manufacturer, const QString& family, int index) const {
    return EntryAt(GetParts(manufacturer, family), index);
}

void FillComboBox(QComboBox* combo, const QStringList* items, int selection) {
    combo->clear();
    if (!items)
        return;
    combo->addItems(*items);
    combo->resize(WidestEntry(combo, *items) + 25, combo->height());
    // Qt selects the first entry by itself when an empty combo box is filled, so an unusable
    // selection must be set to -1 explicitly. With three entries, 2 selects the last one and 3
    // selects none.
    if (combo->count() > 0)
        combo->setCurrentIndex(selection >= 0 && selection < combo->count() ? selection : -1);
}

void FillCheckListBox(QListWidget* list, const QStringList* items, const QList<short>* checkIndexes) {
    list->clear();
    if (!items)
        return;
    for (const QString& text : *items) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows its check box only once it has a check state, so the unticked state is
        // set as well.
        item->setCheckState(Qt::Unchecked);
    }
    list->resize(WidestEntry(list, *items) + 35, list->height());
    if (!checkIndexes)
        return;
    // Indexes outside the list are skipped: with three entries, 0, 2 and 5 tick the first and the
    // third.
    for (short index : *checkIndexes)
        if (index >= 0 && index < list->count())
            list->item(index)->setCheckState(Qt::Checked);
}
