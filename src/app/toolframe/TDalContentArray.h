#pragma once

#include "app/gui_util/TTypedObArray.h"
#include "app/toolframe/TDalContentBase.h"
#include "engine/api/zorovure.h"

// A typed array of design contents: the selection of the tool registry and
// the objects of a tool message. Contents are not owned.
template <class T = TDalContentBase> class TDalContentArray : public TTypedObArray<T> {
public:
    // Appends the engine object of every element whose kind code equals the
    // code (every element for a negative code) through the appender.
    template <class Appender> void ToEngineList(Appender&& append, int kindCode) const {
        for (T* content : *this) {
            if (content != nullptr && (kindCode < 0 || content->GetKindCode() == kindCode)) {
                append(content->GetEngineObject());
            }
        }
    }
    // The same into an engine list.
    void ToEngineList(lsList* list, int kindCode) const {
        ToEngineList([list](void* object) { lsNewEnd(*list, object, LS_NH); }, kindCode);
    }
};
