// Engine output into a shown transcript: 100,000 lines through the output
// handler, against appending the same lines one by one to a QPlainTextEdit.

#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TranscriptOutput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdarg>
#include <string>
#include <vector>

namespace {

// Both benchmarks push this many lines per iteration and derive their rate from it. The handler
// benchmark also compares it with the view's shown line count, so every generated string has to
// make exactly one line.
constexpr int kLines = 100000;

// Engine-like output: plain progress, information, warnings and file messages.
const std::vector<std::string>& OutputLines() {
    // Built on the first call and kept. Both benchmarks fetch the list before their timed loop, so
    // building the strings is not measured.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> result;
        result.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            switch (i % 4) {
            case 0:
                result.push_back("Optimizing module cell_" + std::to_string(i) + " (pass 2 of 3)\n");
                break;
            case 1:
                result.push_back("Info: mapped " + std::to_string(i) + " LUTs to the target library\n");
                break;
            case 2:
                result.push_back("\"src/top.vhd\", line " + std::to_string(i) +
                                 ": Warning, signal s is unused\n");
                break;
            default:
                result.push_back("  net n" + std::to_string(i) + " drives 4 loads\n");
                break;
            }
        }
        return result;
    }();
    return lines;
}

// The handler takes a va_list, which only a variadic function can start, hence this wrapper. The
// benchmark passes no extra arguments, and the generated lines hold no percent sign that would
// call for one.
int PushLine(const char* text, ...) {
    va_list args;
    va_start(args, text);
    int result = TranscriptIOHandler(stdout, 0, text, nullptr, args);
    va_end(args);
    return result;
}

THVRMainWin* Frame() {
    // Function-local statics put off the start-up until the first call, which comes after main has
    // made the QApplication and changed the folder. InitInstance runs once, however often the
    // benchmark function is entered.
    static THVRAppl application;
    static bool started = application.InitInstance();
    (void)started;
    return GetMainWin();
}

void BM_TranscriptOutputHandler(benchmark::State& state) {
    THVRMainWin* frame = Frame();
    THVRReportDoc* doc = frame->GetReportDoc(false);
    const auto& lines = OutputLines();
    for (auto _ : state) {
        // Without clearing, lines would pile up over the iterations and the count checked after
        // the loop would not be kLines.
        doc->ClearTranscript();
        for (const std::string& line : lines)
            PushLine(line.c_str());
        // The view update and the event processing stay inside the timed loop, so the work of
        // showing the text counts too.
        frame->UpdateTextViews();
        QCoreApplication::processEvents();
    }
    if (doc->GetReportView()->GetShownLineCount() != kLines)
        state.SkipWithError("the transcript did not show every line");
    // kIsRate divides the total by the elapsed time: 3 iterations in 1.5 s give 300,000 / 1.5 =
    // 200,000 lines per second.
    state.counters["lines_per_second"] =
        benchmark::Counter(double(kLines) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlainTextEditAppend(benchmark::State& state) {
    const auto& lines = OutputLines();
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.resize(900, 500);
    edit.show();
    for (auto _ : state) {
        edit.clear();
        // appendPlainText starts a new paragraph itself, so the trailing newline is cut off.
        for (const std::string& line : lines)
            edit.appendPlainText(QString::fromUtf8(line.data(), qsizetype(line.size() - 1)));
        QCoreApplication::processEvents();
    }
    state.counters["lines_per_second"] =
        benchmark::Counter(double(kLines) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_TranscriptOutputHandler)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
// Fixed at one pass, whereas the handler benchmark repeats for at least a second.
BENCHMARK(BM_PlainTextEditAppend)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The engine records every command in its working directory.
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
