/*
 * Puts the free functions CreateContent and GetRootContent behind the tool framework's provider
 * interface. Install hands over a function-local static, so the installed pointer stays valid
 * until static destruction.
 */
#include "design/content/TDesignContentProvider.h"

#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"

TDalContentBase* TDesignContentProvider::CreateContent(int engineTypeCode, void* engineObject, lsList scope) {
    return ::CreateContent(engineTypeCode, engineObject, scope);
}

TDalContentBase* TDesignContentProvider::GetRootContent() {
    return ::GetRootContent();
}

void TDesignContentProvider::Install() {
    static TDesignContentProvider provider;
    TDalContentProvider::Install(&provider);
}
