/*
 * Keeps the present design by name and caches the object found for it. Reading looks the name up
 * again when the database's generation has moved on or the cached object is no longer live. Push
 * and pop store names only, so a pushed design may be reloaded in the meantime.
 */
#include "engine/db/present_design.h"

#include "engine/api/hier.h"
#include "engine/db/database.h"
#include "engine/db/design_paths.h"

#include <vector>

namespace zorovure::db {

namespace {

struct State {
    std::string name;
    void* object = nullptr;
    uint64_t generation = 0;
    std::vector<std::string> stack;
};

State& Present() {
    static State state;
    return state;
}

} // namespace

void* PresentDesign() {
    State& state = Present();
    if (state.name.empty())
        return nullptr;
    const uint64_t generation = Database::Get().Generation();
    if (state.generation != generation || LiveType(state.object) < 0) {
        // A failed look-up leaves the name in place, so the design can be found again after a
        // later reload.
        state.object = FindByDesignName(state.name);
        state.generation = generation;
    }
    return state.object;
}

int PresentDesignType() {
    void* object = PresentDesign();
    return object ? LiveType(object) : HIER_UNKNOWN;
}

void SetPresentDesign(void* object) {
    State& state = Present();
    state.object = object;
    state.name = object ? DesignName(object) : "";
    state.generation = Database::Get().Generation();
}

void PushPresentDesign(void* object) {
    // The name is saved before SetPresentDesign overwrites it; an empty one is pushed too, so each
    // push has its pop.
    Present().stack.push_back(Present().name);
    SetPresentDesign(object);
}

bool PopPresentDesign() {
    State& state = Present();
    if (state.stack.empty())
        return false;
    state.name = state.stack.back();
    state.stack.pop_back();
    // The cached object belongs to the design being left, so it must not outlive the name change.
    state.object = nullptr;
    state.generation = 0;
    return true;
}

bool HasPushedDesign() {
    return !Present().stack.empty();
}

void ClearPresentDesign() {
    Present() = State();
}

std::string PresentDesignName() {
    return Present().name;
}

std::vector<std::string> PushedDesignNames() {
    return Present().stack;
}

void RestorePresentDesign(const std::string& name, std::vector<std::string> pushed) {
    State& state = Present();
    // Starting from a fresh State also drops the cached object and generation.
    state = State();
    state.name = name;
    state.stack = std::move(pushed);
}

} // namespace zorovure::db

extern "C" {

void* app_get_present_design(int) {
    return zorovure::db::PresentDesign();
}
int app_get_present_design_type(void) {
    return zorovure::db::PresentDesignType();
}

} // extern "C"
