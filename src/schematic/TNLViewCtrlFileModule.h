#pragma once

#include "schematic/TNLViewCtrlModule.h"

// A file of widget commands (".nlv"): the widget sources it, and the file's
// own commands make its widget module. Only the widget reads the file; it
// never reaches Tcl.
class TNLViewCtrlFileModule : public TNLViewCtrlModule {
public:
    using TNLViewCtrlModule::TNLViewCtrlModule;

    // "source" and "show"; fails silently.
    bool Load() override;
    bool LoadContents() override { return true; }
    int GetPointInfo(QStringList& lines, const QPoint& point) override;
    void CenterObjects(const TDalContentArray<>& objects, bool centre) override;
    void CollectPickedObjects(const QString& answer, TDalContentArray<>& out) override;
};
