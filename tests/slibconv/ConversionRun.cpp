/*
 * Runs one slib conversion, either inside the test process or as a separate program, and gathers
 * what it gave into a ConversionRun, so that tests can compare both kinds alike. The in-memory
 * runs hand a MemoryFolder and two string streams to ConvertSlib and then collect them through
 * FromMemory. The program run sends the child's streams to files, waits for it to end and only
 * then reads the streams and the output files. An output that was not made stays an empty
 * optional, which keeps it apart from an empty file.
 */
#include "ConversionRun.h"

#include "common/test_environment.h"
#include "slibconv/OutputFolder.h"
#include "slibconv/SlibConvert.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace slibconv_test {

namespace {

ConversionRun FromMemory(int status, const slibconv::MemoryFolder& folder, std::ostringstream& out,
                         std::ostringstream& err) {
    ConversionRun run;
    run.status = status;
    if (const auto sym = folder.files().find("output.sym"); sym != folder.files().end())
        run.sym = sym->second;
    if (const auto slib = folder.files().find("output.slib"); slib != folder.files().end())
        run.slib = slib->second;
    run.out = out.str();
    run.err = err.str();
    return run;
}

} // namespace

ConversionRun Convert(std::string_view slib, const slibconv::SlibSettings& settings) {
    slibconv::MemoryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    const int status = slibconv::ConvertSlib(slib, settings, folder, out, err);
    return FromMemory(status, folder, out, err);
}

ConversionRun ConvertWithConf(std::string_view slib, const std::optional<std::string>& conf) {
    const std::string config = halvaro_test::MakeScratchDir("conf");
    // Without a conf text the folder stays empty, which is how a test gets the missing-file case.
    if (conf)
        WriteFile(config + "/slibconv.conf", *conf);
    slibconv::MemoryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    // The path type selects the ConvertSlib that loads slibconv.conf from a folder, where Convert
    // passes ready settings.
    const int status = slibconv::ConvertSlib(slib, std::filesystem::path(config), folder, out, err);
    return FromMemory(status, folder, out, err);
}

ConversionRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, const std::vector<std::string>& environment) {
    // The streams get a folder of their own, so the working folder holds nothing that the program
    // did not put there. Being files and not pipes, they cannot fill up and block the child.
    const std::string streams = halvaro_test::MakeScratchDir("streams");
    const std::string outPath = streams + "/stdout";
    const std::string errPath = streams + "/stderr";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The stream files are opened before chdir, so their paths still count from the test's own
        // folder. A relative program path, though, is looked up from the new folder by execv
        // below.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(folder.c_str()) != 0)
            _exit(127);
        // putenv keeps the pointer and makes no copy; the strings live in the caller's vector,
        // which outlasts the execv.
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed. _exit leaves without flushing the stream buffers copied
        // from the parent, which would otherwise be written twice.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ConversionRun run;
    // A child ended by a signal has no exit code and gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    ReadOutputs(folder, run);
    return run;
}

void ReadOutputs(const std::string& folder, ConversionRun& run) {
    if (std::filesystem::is_regular_file(folder + "/output.sym"))
        run.sym = ReadFile(folder + "/output.sym");
    if (std::filesystem::is_regular_file(folder + "/output.slib"))
        run.slib = ReadFile(folder + "/output.slib");
}

std::string PinsOnALine(const std::string& symbol, int pins) {
    // The line runs one unit past the last pin, so that every pin lies strictly inside it and cuts
    // it: 3 pins sit at 1, 2 and 3 on a line from 0 to 4 and leave 4 pieces.
    std::string text = "SYMBOL(" + symbol + ") {\nLINE(0, 0, " + std::to_string(pins + 1) + ", 0)\n";
    for (int x = 1; x <= pins; ++x)
        text += "PIN(P" + std::to_string(x) + ", " + std::to_string(x) + ", 0, UP)\n";
    return text + "}\n";
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    // An empty file puts this stream into a failed state, but str() still returns the empty text.
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

} // namespace slibconv_test
