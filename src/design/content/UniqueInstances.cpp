/*
 * Keeps instances in an array and maps each engine object to array indices, so Add compares a
 * newcomer only with kept instances of the same engine object.
 */
#include "design/content/UniqueInstances.h"

#include "design/content/TDalContentInstance.h"

bool UniqueInstances::Add(TDalContentInstance* instance) {
    if (instance == nullptr) {
        return false;
    }
    const void* object = instance->GetEngineObject();
    for (auto it = m_byObject.constFind(object); it != m_byObject.cend() && it.key() == object; ++it) {
        if (m_instances[*it]->Compare(instance, false) == 0) {
            return false;
        }
    }
    m_byObject.insert(object, m_instances.Add(instance));
    return true;
}
