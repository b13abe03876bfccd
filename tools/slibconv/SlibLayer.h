#pragma once

#include <string_view>

namespace slibconv {

// The display attributes of one LAYER block. Only visible reaches the output
// (texts on an invisible layer); a layer is visible unless its block says
// otherwise.
struct SlibLayer {
    std::string_view font;
    int visible = 1;
    int line_width = 0;
    int scalable_lines = 0;
    int red = 0;
    int blue = 0;
    int green = 0;
};

} // namespace slibconv
