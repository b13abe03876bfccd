// Design contents against the raw walk of the design database.
//
// On the array multiplier of db_load (about 6,800 generic gates, made by
// Yosys once), measures side by side in one run:
//   - the raw walk: every library, cell, view, instance, pin, net and port
//     through the hier_gen_* generators, reading each object's name;
//   - building the content (name and path) of each of these objects through
//     the design layer's enumerations, into an empty content store;
//   - looking each content up again (the store now holds them all).
// Timed: each of the three walks alone, the store made before the clocks start.
// Goal: building costs at most 3 times the raw walk.

#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalManager.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPort.h"
#include "engine/api/hier.h"
#include "multiplier_design.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace zorovure;
using bench::Clock;
using bench::Median;
using bench::Millis;

const char* NameOf(void* object, int type) {
    switch (type) {
    case HIER_LIBRARY:
        return hier_library_get_name(object);
    case HIER_CELL:
        return hier_cell_get_name(object);
    case HIER_VIEW:
        return hier_view_get_name(object);
    case HIER_INSTANCE:
        return hier_inst_get_name(object);
    case HIER_NET:
        return hier_net_get_name(object);
    case HIER_PORT:
        return hier_port_get_name(object);
    case HIER_PORTINST:
        return hier_port_get_name(hier_portinst_get_port(object));
    default:
        return "";
    }
}

// The objects the contents stand for, each with its name read.
long RawWalk(void* object, int type, size_t& characters) {
    static const std::vector<std::pair<int, int>> children = {{0, 1}, {1, 2}, {2, 3}, {3, 4},
                                                              {3, 5}, {3, 6}, {4, 7}};
    long count = 0;
    for (const auto& [parent, child] : children) {
        if (parent != type)
            continue;
        hier_gen_struct* gen = hier_gen_create_and_init(object, type, child);
        for (hier_gen_advance(gen); !hier_gen_is_done(gen); hier_gen_advance(gen)) {
            void* element = hier_gen_get_current_element(gen);
            characters += std::strlen(NameOf(element, child));
            count += 1 + RawWalk(element, child, characters);
        }
        hier_gen_destroy(gen);
    }
    return count;
}

// The contents of the same objects through the design layer.
long ContentWalk(size_t& characters) {
    long count = 0;
    const auto take = [&](const TDalContentBase* content) {
        characters += static_cast<size_t>(content->GetName().size() + content->GetPath().size());
        ++count;
    };
    TDalContentArray<TDalContentLibrary> libraries;
    GetRootContent()->GetLibraries(libraries);
    for (const TDalContentLibrary* library : libraries) {
        take(library);
        TDalContentArray<TDalContentCell> cells;
        library->GetCells(cells);
        for (const TDalContentCell* cell : cells) {
            take(cell);
            TDalContentArray<TDalContentView> views;
            cell->GetViews(views, false);
            for (const TDalContentView* view : views) {
                take(view);
                TDalContentArray<TDalContentInstance> instances;
                view->GetInstances(instances, nullptr, true);
                for (const TDalContentInstance* instance : instances) {
                    take(instance);
                    TDalContentArray<TDalContentPin> pins;
                    instance->GetPins(pins, true);
                    std::for_each(pins.begin(), pins.end(), take);
                }
                TDalContentArray<TDalContentNet> nets;
                view->GetNets(nets, nullptr, true);
                std::for_each(nets.begin(), nets.end(), take);
                TDalContentArray<TDalContentPort> ports;
                view->GetPorts(ports, true);
                std::for_each(ports.begin(), ports.end(), take);
            }
        }
    }
    return count;
}

} // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "halvaro-bench-content-build";
    if (!bench::LoadMultiplierDesign(dir))
        return 1;
    // The contents answer only while a tool registry exists and is unlocked.
    TDalManager registry;

    const int runs = 7;
    std::vector<double> rawTimes, buildTimes, lookupTimes;
    long objects = 0;
    long contents = 0;
    size_t characters = 0;
    for (int run = 0; run < runs; ++run) {
        TDalContentCache store;
        TDalContentCache::Install(&store);
        auto start = Clock::now();
        objects = RawWalk(hier_get_global_libset(), 0, characters);
        rawTimes.push_back(Millis(Clock::now() - start));

        start = Clock::now();
        contents = ContentWalk(characters);
        buildTimes.push_back(Millis(Clock::now() - start));

        start = Clock::now();
        ContentWalk(characters);
        lookupTimes.push_back(Millis(Clock::now() - start));
        TDalContentCache::Install(nullptr);
    }
    const double raw = Median(rawTimes);
    const double build = Median(buildTimes);
    const double lookup = Median(lookupTimes);
    std::printf("multiplier: %ld objects walked, %ld contents (%zu characters read)\n", objects, contents,
                characters);
    std::printf("raw hier_gen_* walk          : %8.2f ms (median of %d)\n", raw, runs);
    std::printf("building the contents        : %8.2f ms = %.1fx the raw walk (goal at most 3x)\n", build,
                build / raw);
    std::printf("looking them up again        : %8.2f ms = %.1fx the raw walk\n", lookup, lookup / raw);
    std::filesystem::remove_all(dir);
    return 0;
}
