// Loading a design into the database against Yosys reading the same JSON.
//
// Generates an array multiplier of about 6,000 generic gates with Yosys once,
// then measures, side by side in one run:
//   - Yosys itself: `read_json <file>; stat` (a whole process, as the engine
//     would pay it);
//   - the engine: loading the same JSON into a database arena;
//   - the engine: walking every object through the hier_gen_* generators.
// Goal: the engine's load takes under half of Yosys' time.

#include "engine/api/hier.h"
#include "engine/db/database.h"
#include "engine/netlist/json_loader.h"
#include "engine/runner/tool_runner.h"
#include "multiplier_design.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zorovure;
using bench::Clock;
using bench::Median;
using bench::Millis;
using bench::RunYosys;

long Walk(void* object, int type) {
    static const std::vector<std::pair<int, int>> children = {{0, 1}, {1, 2},  {2, 3}, {3, 4},  {3, 5},
                                                              {3, 6}, {3, 12}, {4, 7}, {12, 11}};
    long count = 1;
    hier_gen_struct* atts = hier_gen_create_and_init(object, type, 10);
    for (hier_gen_advance(atts); !hier_gen_is_done(atts); hier_gen_advance(atts))
        count += hier_gen_get_current_element(atts) != nullptr;
    hier_gen_destroy(atts);
    for (const auto& [parent, child] : children) {
        if (parent != type)
            continue;
        hier_gen_struct* gen = hier_gen_create_and_init(object, type, child);
        for (hier_gen_advance(gen); !hier_gen_is_done(gen); hier_gen_advance(gen))
            count += Walk(hier_gen_get_current_element(gen), child);
        hier_gen_destroy(gen);
    }
    return count;
}

} // namespace

int main() {
    const auto yosys = runner::FindProgram("yosys", "HALVARO_YOSYS");
    if (!yosys) {
        std::fprintf(stderr, "yosys not found\n");
        return 1;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "halvaro-bench-db-load";
    const std::optional<std::string> madeJson = bench::MakeMultiplierJson(*yosys, dir);
    if (!madeJson)
        return 1;
    const std::string& json = *madeJson;

    const int runs = 7;
    std::vector<double> yosysTimes, loadTimes, walkTimes;
    size_t objects = 0, cells = 0;
    long walked = 0;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        if (!RunYosys(*yosys, "read_json " + json + "; stat"))
            return 1;
        yosysTimes.push_back(Millis(Clock::now() - start));

        db::Database& database = db::Database::Get();
        start = Clock::now();
        auto arena = database.NewArena();
        netlist::LoadOptions options;
        std::string error;
        if (!netlist::LoadYosysJsonFile(json, options, *arena, error)) {
            std::fprintf(stderr, "load failed: %s\n", error.c_str());
            return 1;
        }
        objects = arena->ObjectCount();
        cells = arena->insts.size();
        database.ReplaceDesign(std::move(arena));
        loadTimes.push_back(Millis(Clock::now() - start));

        start = Clock::now();
        walked = Walk(hier_get_global_libset(), 0);
        walkTimes.push_back(Millis(Clock::now() - start));
    }
    const double yosysMs = Median(yosysTimes);
    const double loadMs = Median(loadTimes);
    std::printf("multiplier: %zu instances, %zu database objects, %ld reached by the walk\n", cells, objects,
                walked);
    std::printf("yosys read_json + stat : %8.1f ms (median of %d)\n", yosysMs, runs);
    std::printf("engine load of the JSON: %8.1f ms (%.0f%% of yosys; goal under 50%%)\n", loadMs,
                100.0 * loadMs / yosysMs);
    std::printf("engine walk (hier_gen_*): %7.1f ms\n", Median(walkTimes));
    std::filesystem::remove_all(dir);
    return 0;
}
