/*
 * Writes a template reference back as one line of slib text.
 */
#include "slibconv/SlibTemplate.h"

namespace slibconv {

void SlibTemplate::WriteSlib(std::string& text) const {
    text.append("template : ").append(name).append("\n");
}

} // namespace slibconv
