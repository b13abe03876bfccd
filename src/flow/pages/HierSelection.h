#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;

class TDBHierCtrl;
class TDalContentBase;

// The one node picked in a page's hierarchy: its content, its dotted path and
// whether it can be run on (only a view can).
struct HierSelection {
    const TDalContentBase* content = nullptr;
    QString path;
    bool runnable = false;
};

// False unless exactly one node is selected.
bool ReadHierSelection(TDBHierCtrl* hierarchy, HierSelection& selection);

// Selects the content a twin page picked; true when that changes the
// selection, so a selection notice will follow.
bool SelectTwinContent(TDBHierCtrl* hierarchy, const TDalContentBase* content);

// The prompt, a single-selection hierarchy and its "Current Path: " line.
struct HierPicker {
    TDBHierCtrl* tree = nullptr;
    QLabel* path = nullptr;
};
HierPicker AddHierPicker(QBoxLayout* layout, QWidget* parent, const QString& prompt);
// Reads the one picked node and shows its path; false unless exactly one is picked.
bool TakeHierSelection(const HierPicker& picker, HierSelection& selection);
