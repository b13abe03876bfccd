#pragma once

// What shapes the delays of an analysis: the library's delay variant for the
// device `part` names (iCE40 LP and UP figures), the speed grade `process`
// names (its delay factor in the technology library), and the wire delay by
// fanout of the wire-load table that `wire_table` names (the library's
// default table without one; none with `nowire_table`).

#include "engine/tech/technology_file.h"

#include <string>
#include <vector>

namespace zorovure::timing {

struct DelaySettings {
    double derate = 1;
    std::string speedGrade;                      // as the library names it; empty: none chosen
    const tech::DelayVariant* variant = nullptr; // NULL: the library's own figures
    const tech::WireLoad* wireLoad = nullptr;
    std::vector<std::string> warnings; // variables that name nothing of the library

    // Wire delay (ps, derated) of a net with that many loads.
    double WireDelay(size_t fanout) const;
    bool operator==(const DelaySettings& other) const {
        return derate == other.derate && wireLoad == other.wireLoad && variant == other.variant;
    }
};

// The settings for a design mapped to `file` (NULL: an RTL view, timed with
// nominal delays and no wire delay).
DelaySettings ReadDelaySettings(const tech::TechnologyFile* file);

// Wire delay (ps) of a table at a fanout: the table's entries, straight lines
// between them, the slope beyond the last.
double WireLoadDelay(const tech::WireLoad& load, size_t fanout);

} // namespace zorovure::timing
