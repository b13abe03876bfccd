/*
 * Turns the script lines of a technology file into Yosys commands for one request. An Expander
 * first settles which switches take effect, collecting a note for each one it drops, and then
 * expands the script line by line. A placeholder can become one filled-in word, several words or
 * nothing, and a line left without words yields no command. Switches must be resolved before the
 * first line is expanded, because the lines read the words stored then.
 */
#include "engine/flow/synthesis_script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fnmatch.h>

namespace zorovure::flow {

namespace {

// The name inside a word that is one whole placeholder, otherwise "". "{part}" gives "part", while
// "{top}.v" gives "" because it does not end in a brace; the size test also turns away "{}".
std::string Placeholder(const std::string& word) {
    if (word.size() < 3 || word.front() != '{' || word.back() != '}')
        return "";
    return word.substr(1, word.size() - 2);
}

// Rounded to whole picoseconds, halves away from zero: 2500.5 becomes "2501".
std::string PeriodText(double ps) {
    return std::to_string(static_cast<long long>(std::llround(ps)));
}

// A word with "{name}" values inside it filled in.
std::string FillValues(std::string word, const std::map<std::string, std::string>& values) {
    // The search resumes behind the inserted value, so a value that contains its own placeholder
    // cannot loop forever.
    for (const auto& [name, value] : values)
        for (size_t at = word.find("{" + name + "}"); at != std::string::npos;
             at = word.find("{" + name + "}", at + value.size()))
            word.replace(at, name.size() + 2, value);
    return word;
}

// Keeps references to the file and the request, so both must outlive it.
class Expander {
public:
    Expander(const tech::TechnologyFile& file, const SynthesisRequest& request)
        : file_(file),
          request_(request), values_{{"top", request.top},
                                     {"libdir", std::filesystem::path(file.path).parent_path().string()},
                                     {"period", PeriodText(request.periodPs)}} {}

    // The words of the switches that are on and mapped; notes for the others.
    void Resolve(std::vector<std::string>& notes) {
        // A copy, since excluded switches are removed from it while the request stays as given.
        std::map<std::string, std::string> on = request_.switches;
        for (const auto& [winner, loser] : file_.excludes)
            if (on.count(winner) && on.count(loser)) {
                notes.push_back("Info: optimize: " + on[loser] + " has no effect with " + on[winner] +
                                " for " + file_.library);
                // Erased only after the note has used its text. A dropped switch no longer
                // excludes others: with the pairs (a, b), (b, c) and all three on, b goes and c
                // stays.
                on.erase(loser);
            }
        for (const auto& [name, text] : on) {
            auto mapped = file_.switches.find(name);
            if (mapped == file_.switches.end()) {
                notes.push_back("Info: optimize: " + text + " has no effect for " + file_.library);
                continue;
            }
            const bool needsPeriod =
                std::any_of(mapped->second.begin(), mapped->second.end(),
                            [](const std::string& w) { return w.find("{period}") != std::string::npos; });
            // The skipped switch gets no entry in words_, so its placeholder vanishes from the
            // script instead of passing a period of 0.
            if (needsPeriod && request_.periodPs <= 0) {
                notes.push_back("Info: optimize: " + text + " needs a delay target for " + file_.library +
                                " (set register2register); mapped without one");
                continue;
            }
            words_[name] = Fill(mapped->second);
        }
    }

    // With top "cpu" and the switch flatten off, the words "synth", "-top", "{top}", "{flatten}"
    // become "synth", "-top", "cpu".
    std::vector<std::string> Line(const tech::Words& line) const {
        std::vector<std::string> out;
        for (const auto& word : line) {
            const std::string name = Placeholder(word);
            // Ordinary words and those holding a value inside a longer text stay one word each,
            // even when the value has blanks. Switches and the part may add several.
            if (name.empty() || values_.count(name)) {
                out.push_back(FillValues(word, values_));
            } else if (name == "part") {
                const tech::Words part = PartWords();
                out.insert(out.end(), part.begin(), part.end());
            } else if (auto found = words_.find(name); found != words_.end()) {
                out.insert(out.end(), found->second.begin(), found->second.end());
            }
        }
        return out;
    }

private:
    std::vector<std::string> Fill(const tech::Words& words) const {
        std::vector<std::string> out;
        for (const auto& word : words)
            out.push_back(FillValues(word, values_));
        return out;
    }

    // The first matching pattern wins, so the order of the file's parts matters. Case is ignored:
    // "ab12-3" matches "AB12*". An empty part matches nothing, not even "*".
    tech::Words PartWords() const {
        for (const auto& [glob, words] : file_.parts)
            if (!request_.part.empty() && fnmatch(glob.c_str(), request_.part.c_str(), FNM_CASEFOLD) == 0)
                return words;
        return {};
    }

    const tech::TechnologyFile& file_;
    const SynthesisRequest& request_;
    const std::map<std::string, std::string> values_;
    std::map<std::string, std::vector<std::string>> words_;
};

} // namespace

SynthesisScript BuildSynthesisScript(const tech::TechnologyFile& file, const SynthesisRequest& request) {
    SynthesisScript script;
    Expander expander(file, request);
    expander.Resolve(script.notes);
    for (const auto& line : file.script) {
        std::vector<std::string> words = expander.Line(line);
        // A line made only of placeholders that came out empty is dropped here, so no empty
        // command reaches Yosys.
        if (!words.empty())
            script.commands.push_back(std::move(words));
    }
    return script;
}

} // namespace zorovure::flow
