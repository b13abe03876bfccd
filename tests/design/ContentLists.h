#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "design/content/ObjectIds.h"

#include <QStringList>

// The short names of contents, in order.
template <class T> QStringList Names(const TDalContentArray<T>& contents) {
    QStringList names;
    for (const T* content : contents)
        names << content->GetName();
    return names;
}

// The labels (type and relative name) of contents, in order.
template <class Contents> QStringList Labels(const Contents& contents) {
    QStringList labels;
    for (const auto& content : contents)
        labels << content->GetLabel();
    return labels;
}
