#include "engine/flow/info_once.h"

#include "engine/api/zorovure.h"

#include <set>

namespace zorovure::flow {

void InfoOnce(const std::string& line) {
    static std::set<std::string> printed;
    if (printed.insert(line).second)
        util_printf("%s\n", line.c_str());
}

} // namespace zorovure::flow
