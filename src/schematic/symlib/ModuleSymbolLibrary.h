#pragma once

#include <QString>

class TDalContentBase;

// The symbol library of one widget module, worked out once per widget
// module: the schematic's own library when it has one, else the library the
// module's root content names, prepared (converted when needed) and only
// when its ".sym" exists. A module keeps one and forgets it whenever it
// creates its widget module.
class ModuleSymbolLibrary {
public:
    void Forget() { known_ = false; }

    // schematicLibrary is the control's library (empty while grey); root may
    // be null.
    const QString& Get(const QString& schematicLibrary, const TDalContentBase* root);
    // The module draws its primitive cells with the library's own symbols.
    bool Has(const QString& schematicLibrary, const TDalContentBase* root) {
        return !Get(schematicLibrary, root).isEmpty();
    }

private:
    bool known_ = false;
    QString library_;
};
