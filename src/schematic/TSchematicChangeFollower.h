#pragma once

#include "app/toolframe/TDesignChangeFollower.h"

#include <functional>

// The schematics' own ear on the engine's design notifications, with or
// without a browser: the design's views are told they go stale when a change
// is announced (subcodes 0, 1, 2, 4, 5 and 6), when one of subcodes 0, 1, 2,
// 3, 6, 7 and 8 is done, and at a design-wide refresh.
class TSchematicChangeFollower : public TDesignChangeFollower {
public:
    explicit TSchematicChangeFollower(std::function<void()> viewsChanging)
        : m_viewsChanging(std::move(viewsChanging)) {}

protected:
    void OnBeforeChange(TDalContentBase* content, int subcode) override;
    void OnAfterChange(TDalContentBase* content, int subcode) override;
    void OnRefresh() override { m_viewsChanging(); }

private:
    std::function<void()> m_viewsChanging;
};
