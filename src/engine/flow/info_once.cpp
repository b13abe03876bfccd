/*
 * Prints a line the first time it is seen and drops exact repeats, until ForgetInfos empties the
 * shared set of lines.
 */
#include "engine/flow/info_once.h"

#include "engine/api/zorovure.h"

#include <set>

namespace zorovure::flow {

namespace {

std::set<std::string>& Printed() {
    static std::set<std::string> printed;
    return printed;
}

} // namespace

void InfoOnce(const std::string& line) {
    if (Printed().insert(line).second)
        util_printf("%s\n", line.c_str());
}

void ForgetInfos() {
    Printed().clear();
}

} // namespace zorovure::flow
