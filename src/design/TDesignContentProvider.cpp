/*
 * Forwards the provider interface's content creation and root lookup to free functions, and
 * installs one shared instance of itself.
 */
#include "design/TDesignContentProvider.h"

#include "design/ContentLookup.h"
#include "design/TDalContentLibset.h"

TDalContentBase* TDesignContentProvider::CreateContent(int engineTypeCode, void* engineObject, lsList scope) {
    // The leading :: is needed: without it the member would call itself endlessly.
    return ::CreateContent(engineTypeCode, engineObject, scope);
}

TDalContentBase* TDesignContentProvider::GetRootContent() {
    return ::GetRootContent();
}

void TDesignContentProvider::Install() {
    static TDesignContentProvider provider;
    TDalContentProvider::Install(&provider);
}
