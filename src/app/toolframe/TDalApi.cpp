/*
 * Takes an API from the registry on construction and releases it on destruction if one was found.
 */
#include "app/toolframe/TDalApi.h"

#include "app/toolframe/TDalManager.h"

TDalApiRef::TDalApiRef(const QString& name) {
    TDalManager* manager = GetDalManager();
    m_api = manager != nullptr ? manager->GetApi(name) : nullptr;
}

TDalApiRef::~TDalApiRef() {
    if (m_api != nullptr) {
        m_api->Release();
    }
}
