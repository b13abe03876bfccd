#pragma once

#include "engine/api/zorovure.h"

// Short names of the engine's notification events, for tables of cases.
namespace halvaro_test::events {

inline constexpr vorta_notify_event kBefore = VORTA_NOTIFY_BEFORE_CHANGE;
inline constexpr vorta_notify_event kAfter = VORTA_NOTIFY_AFTER_CHANGE;
inline constexpr vorta_notify_event kLock = VORTA_NOTIFY_LOCK;
inline constexpr vorta_notify_event kUnlock = VORTA_NOTIFY_UNLOCK;
inline constexpr vorta_notify_event kRefresh = VORTA_NOTIFY_REFRESH;

} // namespace halvaro_test::events
