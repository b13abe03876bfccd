#pragma once

// The Yosys commands of a mapping: the script of the target's technology file
// with its placeholders filled in from the switches of the optimize command.

#include "engine/flow/design_step.h"
#include "engine/tech/technology_file.h"

#include <map>
#include <string>
#include <vector>

namespace zorovure::flow {

struct SynthesisRequest {
    std::string top;  // the top module, as Yosys names it
    std::string part; // the device part ("" when none)
    // Switches that are on (names of tech::SwitchNames), each with the text a
    // note names it by ("-hierarchy preserve", "extract_ram FALSE", ...).
    std::map<std::string, std::string> switches;
    double periodPs = 0; // the delay target, 0 when none
};

struct SynthesisScript {
    Commands commands;
    // "Info: ..." lines: switches that have no effect with this library.
    std::vector<std::string> notes;
};

SynthesisScript BuildSynthesisScript(const tech::TechnologyFile& file, const SynthesisRequest& request);

} // namespace zorovure::flow
