/*
 * Turns global variables of the run into the delay factor, wire-load table and device variant for
 * a mapped design, and computes wire delay from fanout. ReadDelaySettings fills one DelaySettings
 * through ChooseSpeed and ChooseWireLoad, which add a warning when a variable names nothing in the
 * library. The wire-load pointer refers into the technology file, so that file must outlive the
 * settings.
 */
#include "engine/timing/delay_settings.h"

#include "engine/core/globals.h"
#include "engine/core/letter_case.h"

namespace zorovure::timing {

namespace {

std::string Variable(const char* name) {
    return GlobalText(name).value_or("");
}

std::string Names(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : " ") + name;
    return out;
}

void ChooseSpeed(const tech::TechnologyFile& file, DelaySettings& out) {
    std::string grade = Variable("process");
    if (!grade.empty() && grade.front() == '-')
        grade.erase(0, 1);
    std::vector<std::string> grades;
    for (const auto& [name, factor] : file.speeds) {
        grades.push_back(name);
        // Without a grade only the exact name "default" matches; a given grade matches in any
        // letter case, its leading dash already removed. With no match the factor stays 1.
        if (grade.empty() ? name == "default" : Upper(name) == Upper(grade)) {
            out.derate = factor;
            out.speedGrade = name;
            return;
        }
    }
    if (!grade.empty())
        out.warnings.push_back("Warning: speed grade " + grade + " is not one of library " + file.library +
                               " (" + Names(grades) + "): delays are not derated");
}

void ChooseWireLoad(const tech::TechnologyFile& file, DelaySettings& out) {
    if (GlobalBoolean("nowire_table"))
        return;
    const std::string wanted = Variable("wire_table");
    const std::string name = wanted.empty() || wanted == "None" ? file.defaultWireLoad : wanted;
    std::vector<std::string> names;
    for (const tech::WireLoad& load : file.wireLoads) {
        names.push_back(load.name);
        if (load.name == name) {
            out.wireLoad = &load;
            return;
        }
    }
    // Warns only when the user's own name was looked for; a library default that is missing gives
    // no warning.
    if (name == wanted && !wanted.empty())
        out.warnings.push_back("Warning: wire-load table " + wanted + " is not one of library " +
                               file.library + " (" + Names(names) + "): the library's default is used");
    for (const tech::WireLoad& load : file.wireLoads)
        if (load.name == file.defaultWireLoad)
            out.wireLoad = &load;
}

} // namespace

double WireLoadDelay(const tech::WireLoad& load, size_t fanout) {
    const auto& table = load.table;
    if (table.empty() || fanout == 0)
        return 0;
    const auto f = static_cast<double>(fanout);
    // Below the first entry the line runs through the origin: with a first entry of 2 loads at 100
    // ps, one load gives 50 ps.
    if (f <= table.front().first)
        return table.front().second * f / table.front().first;
    for (size_t i = 1; i < table.size(); ++i)
        if (f <= table[i].first) {
            const auto [f0, d0] = table[i - 1];
            const auto [f1, d1] = table[i];
            // Relies on entries in rising fanout order. Between (2, 100) and (4, 160) a fanout of
            // 3 gives 100 + 60 * 1 / 2 = 130.
            return d0 + (d1 - d0) * (f - f0) / (f1 - f0);
        }
    return table.back().second + load.slope * (f - table.back().first);
}

double DelaySettings::WireDelay(size_t fanout) const {
    return wireLoad ? WireLoadDelay(*wireLoad, fanout) * derate : 0;
}

DelaySettings ReadDelaySettings(const tech::TechnologyFile* file) {
    DelaySettings out;
    if (!file)
        return out;
    out.variant = file->VariantForPart(Variable("part"));
    ChooseSpeed(*file, out);
    ChooseWireLoad(*file, out);
    return out;
}

} // namespace zorovure::timing
