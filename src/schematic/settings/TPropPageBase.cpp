/*
 * Reloads the page when its target is set and keeps control signals during that load from marking
 * it modified.
 */
#include "schematic/settings/TPropPageBase.h"

#include <utility>

void TPropPageBase::SetOptionsTarget(TSchViewOpts* options) {
    m_options = options;
    const bool wasLoading = std::exchange(m_loading, true);
    LoadFromTarget();
    m_loading = wasLoading;
}

void TPropPageBase::OnSettingChanged() {
    if (!m_loading)
        SetModified(true);
}
