#pragma once

// The view or instance behind a content of the browser's nodes; NULL for any
// other kind.

#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentView.h"

inline const TDalContentInstance* AsInstance(const TDalContentBase* content) {
    return dynamic_cast<const TDalContentInstance*>(content);
}

inline const TDalContentView* AsView(const TDalContentBase* content) {
    return dynamic_cast<const TDalContentView*>(content);
}
