#pragma once

#include "app/gui_util/TTypedObArray.h"
#include "app/toolframe/TDalContentBase.h"
#include "engine/api/zorovure.h"

// A typed array of design contents: tool selections, message objects,
// enumerations and trace results. It does not own its elements. Two elements
// are equal when Compare (by engine object) answers 0.
template <class T = TDalContentBase> class TDalContentArray : public TTypedObArray<T> {
public:
    int FindInFirst(const T* content, int n) const override {
        if (content == nullptr) {
            return -1;
        }
        for (int i = 0; i < n && i < this->GetSize(); ++i) {
            const T* element = this->GetAt(i);
            if (element != nullptr && element->Compare(content, false) == 0) {
                return i;
            }
        }
        return -1;
    }

    // The new index, or -1 for NULL and for a content already present.
    int AddUnique(T* content) {
        if (content == nullptr || this->Find(content) >= 0) {
            return -1;
        }
        return this->Add(content);
    }

    // Appends the elements of the other array not yet present (duplicates
    // inside the other array too). Into an empty array all are appended as
    // they are and 0 is answered; otherwise the former size when anything
    // was appended, else -1.
    int AppendUnique(const TDalContentArray& other) {
        if (this->IsEmpty()) {
            this->Append(other);
            return 0;
        }
        const int former = this->GetSize();
        for (T* element : other) {
            if (this->FindInFirst(element, this->GetSize()) < 0) {
                this->Add(element);
            }
        }
        return this->GetSize() > former ? former : -1;
    }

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
    // The engine object of element i at index i; NULL elements leave theirs unset.
    void ToEngineArray(array_t* array) const {
        for (int i = 0; i < this->GetSize(); ++i) {
            if (const T* content = this->GetAt(i)) {
                array_insert_ptr(array, i, content->GetEngineObject());
            }
        }
    }
};
