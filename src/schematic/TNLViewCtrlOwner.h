#pragma once

#include <QString>

class TDalContentBase;

// What a schematic control asks of the view that holds it: the document's
// validity, its symbol library, title refreshes and view updates.
class TNLViewCtrlOwner {
public:
    virtual ~TNLViewCtrlOwner() = default;

    // The document's modified flag: the schematic no longer matches the design.
    virtual void SetDocumentInvalid(bool invalid) = 0;
    // The symbol library name of the document.
    virtual QString GetSymbolLibraryName() const = 0;
    // The parent frame rebuilds its title (the page text).
    virtual void RefreshFrameTitle() = 0;
    // A module was loaded and shown (the document title follows the root).
    virtual void OnModuleShown() = 0;
    // The control opened the up content.
    virtual void OnOpenedUp(TDalContentBase* upContent) = 0;
    // The view becomes its frame's active view.
    virtual void ActivateView() = 0;
};
