#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

namespace slibconv {

// The settings of one conversion, as slibconv.conf gives them.
struct SlibSettings {
    int font_size = 10;
    double delta = 0.051; // slib units within which two coordinates are near
    double scale = 10;    // symlib units per slib unit
    int default_pin_length = 5;
    bool delete_zero_length_lines = true;
    bool delete_duplicate_lines = true;
    bool divide_lines = true;
    bool convert_pins = true;
    bool continous_pins = true;
    bool unknown_pin_direction = true;
    bool display_cell_name = true;
    bool display_pin_name = true;
    bool display_instance_name = true;
    bool ignore_templates = true;
    bool slib_file = false;
};

// Applies the lines of a slibconv.conf text to settings. A line names a key
// and a value; unknown keys and unusable values are reported on err and
// change nothing.
void read_slibconv_conf(std::string_view text, SlibSettings& settings, std::ostream& err);

// The settings that slibconv.conf in the folder gives; the defaults, with a
// note on err, when there is no such file.
SlibSettings LoadConfiguration(const std::filesystem::path& folder, std::ostream& err);

} // namespace slibconv
