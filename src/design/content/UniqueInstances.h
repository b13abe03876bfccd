#pragma once

#include "app/toolframe/TDalContentArray.h"

#include <QMultiHash>

class TDalContentInstance;

// Instances gathered once each, in the order first met. An instance is there
// already when one compares equal to it, which takes the same engine object:
// the lookup by engine object keeps gathering the instances along thousands
// of nets linear.
class UniqueInstances {
public:
    // FALSE for NULL and for an instance already there.
    bool Add(TDalContentInstance* instance);
    const TDalContentArray<TDalContentInstance>& Get() const { return m_instances; }
    int GetSize() const { return m_instances.GetSize(); }
    TDalContentInstance* operator[](int i) const { return m_instances[i]; }

private:
    TDalContentArray<TDalContentInstance> m_instances;
    QMultiHash<const void*, int> m_byObject;
};
