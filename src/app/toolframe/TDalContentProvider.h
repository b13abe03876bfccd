#pragma once

#include "app/gui_util/TInstalledService.h"
#include "engine/api/zorovure.h"

class TDalContentBase;

// Where the tool framework gets design contents from. The design layer installs
// its provider at start-up; without one no engine object has a content.
class TDalContentProvider : public TInstalledService<TDalContentProvider> {
public:
    virtual ~TDalContentProvider() = default;

    // The cached content of an engine object of that type code, made when
    // missing, under the scope given as an engine list of the enclosing
    // instances (innermost first; NULL for none); NULL when none can be made.
    virtual TDalContentBase* CreateContent(int engineTypeCode, void* engineObject, lsList scope) = 0;
    // The content of the engine's global library set, or NULL.
    virtual TDalContentBase* GetRootContent() = 0;
};
