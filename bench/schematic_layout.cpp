// The schematic widget's layout against Graphviz dot, in one run.
//
// Makes the gate-level multiplier series with Yosys (4 to 32 bit operands,
// about 65 to 6,200 cells) and for each netlist:
//   - lays it out on one page (-nosplit) the way the widget does on "show",
//     several times, keeping the median; the timed region is one
//     `LayoutModule` call (graph, layers, crossing reduction, coordinates,
//     routing) with the hand-over of its drawing, which frees the one
//     before; not the reading of the netlist;
//   - runs `dot -v` on `yosys show -format dot` of the same netlist, timing
//     it and reading its own final crossing count;
// and prints both times, their ratio, time per cell and the crossings
// between adjacent layers of each. Then paints a fitted page of 10,000
// instances offscreen and picks at random points, timing both.
// Goals: 1,491 cells at least 30 times and 6,199 cells at least 100 times
// faster than dot; time per cell at 6,199 at most 1.5 times that at 335; no
// more crossings than dot, nor than 2,334, 34,845, 172,534 and 539,881 at
// 8, 16, 24 and 32 bits; repaint within 100 ms; a pick within 1 ms.
//
// schematic_layout [--no-dot] [--bits 4,8,12,16,24,32] [--work DIR]

#include "YosysNetlist.h"
#include "engine/runner/tool_runner.h"
#include "timed_runs.h"
#include "widgets/schematic/layout/LayoutEngine.h"
#include "widgets/schematic/model/CommandInterpreter.h"
#include "widgets/schematic/scene/SchematicScene.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using bench::Clock;
using bench::Median;
using bench::Millis;

// Runs a program in a folder; its error output goes to `errors` when given.
bool Run(const QString& program, const QStringList& arguments, const QString& directory,
         QString* errors = nullptr) {
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    const auto quiet = [](std::string_view) {};
    const auto keep = [&](std::string_view line) {
        if (errors)
            *errors += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())) + u'\n';
    };
    const std::optional<std::string> path = zorovure::runner::FindProgram(program.toStdString(), nullptr);
    if (!path)
        return false;
    const zorovure::runner::RunResult result =
        zorovure::runner::RunTool(*path, args, quiet, keep, directory.toStdString());
    return result.started && result.exitCode == 0;
}

// The multiplier's JSON and dot files, made once in the work folder.
bool MakeNetlist(const QString& work, int bits, QString& json, QString& dot) {
    json = QStringLiteral("%1/mult%2.json").arg(work).arg(bits);
    dot = QStringLiteral("%1/mult%2.dot").arg(work).arg(bits);
    if (QFile::exists(json) && QFile::exists(dot))
        return true;
    QFile source(work + QStringLiteral("/mult.v"));
    if (!source.open(QIODevice::WriteOnly))
        return false;
    source.write("module mult #(parameter N = 8) (input [N-1:0] a, input [N-1:0] b, output [2*N-1:0] y);\n"
                 "    assign y = a * b;\nendmodule\n");
    source.close();
    const QString script =
        QStringLiteral("read_verilog mult.v; chparam -set N %1 mult; synth -top mult; abc -g simple; "
                       "opt_clean; write_json mult%1.json; show -format dot -prefix mult%1")
            .arg(bits);
    return Run(QStringLiteral("yosys"), {QStringLiteral("-q"), QStringLiteral("-p"), script}, work);
}

struct Loaded {
    schematic::Document document;
    schematic::CommandInterpreter interpreter{document};
    int cells = 0;
};

bool Load(const QString& json, Loaded& loaded) {
    QFile file(json);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    NetlistOptions options;
    options.noSplit = true;
    const NetlistCommands commands = ConvertYosysJson(file.readAll(), options);
    for (const QString& command : commands.commands) {
        if (command == QLatin1String("show"))
            continue;
        if (!loaded.interpreter.Run(command).ok)
            return false;
    }
    loaded.cells = static_cast<int>(loaded.document.Current()->Instances().size());
    return true;
}

struct DotResult {
    double ms = -1;
    long long crossings = -1;
};

DotResult RunDot(const QString& dot) {
    DotResult result;
    QString errors;
    const auto start = Clock::now();
    if (!Run(QStringLiteral("dot"),
             {QStringLiteral("-v"), QStringLiteral("-Tplain"), QStringLiteral("-o"),
              QStringLiteral("/dev/null"), dot},
             QFileInfo(dot).path(), &errors))
        return result;
    result.ms = Millis(Clock::now() - start);
    const QRegularExpression final(QStringLiteral("mincross [^:]*: (\\d+) crossings"));
    for (auto match = final.globalMatch(errors); match.hasNext();)
        result.crossings = match.next().captured(1).toLongLong();
    return result;
}

struct Row {
    int bits = 0, cells = 0;
    double ms = 0, pagedMs = 0;
    long long crossings = 0;
    DotResult dot;
};

Row Measure(int bits, const QString& json, const QString& dot, bool withDot) {
    Row row;
    row.bits = bits;
    Loaded loaded;
    if (!Load(json, loaded))
        return row;
    row.cells = loaded.cells;
    schematic::Module& module = *loaded.document.Current();
    const int repeats = loaded.cells > 2000 ? 3 : 7;
    std::vector<double> times;
    schematic::Drawing drawing;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        drawing = schematic::LayoutModule(module, loaded.document.Props());
        times.push_back(Millis(Clock::now() - start));
    }
    row.ms = Median(times);
    row.crossings = drawing.stats.crossings;
    module.SetNoSplit(false);
    const auto start = Clock::now();
    schematic::LayoutModule(module, loaded.document.Props());
    row.pagedMs = Millis(Clock::now() - start);
    if (withDot)
        row.dot = RunDot(dot);
    return row;
}

// A module of 10,000 two-input gates, each reading two gates before it.
void LoadManyGates(schematic::CommandInterpreter& interpreter, int gates) {
    interpreter.Run(QStringLiteral("module new many -nosplit"));
    interpreter.Run(QStringLiteral("load symbol and2 prim AND port A input port B input port Y output"));
    interpreter.Run(QStringLiteral("load port a input"));
    for (int g = 0; g < gates; ++g)
        interpreter.Run(QStringLiteral("load inst g%1 and2 prim").arg(g));
    QRandomGenerator random(7);
    QVector<QStringList> readers(gates);
    for (int g = 1; g < gates; ++g) {
        const int window = std::min(g, 40);
        readers[g - 1 - random.bounded(window)] << QStringLiteral("-pin g%1 A").arg(g);
        readers[g - 1 - random.bounded(window)] << QStringLiteral("-pin g%1 B").arg(g);
    }
    interpreter.Run(QStringLiteral("load net in -port a -pin g0 A -pin g0 B"));
    for (int g = 0; g < gates; ++g)
        interpreter.Run(QStringLiteral("load net n%1 -pin g%1 Y %2").arg(g).arg(readers[g].join(u' ')));
}

void PaintAndPick() {
    schematic::Document document;
    schematic::CommandInterpreter interpreter(document);
    schematic::SchematicScene scene(document);
    interpreter.SetDisplay(&scene);
    scene.SetClientSize(QSize(1920, 1080));
    LoadManyGates(interpreter, 10000);
    const auto layoutStart = Clock::now();
    interpreter.Run(QStringLiteral("show"));
    const double layoutMs = Millis(Clock::now() - layoutStart);
    interpreter.Run(QStringLiteral("fullfit"));
    const schematic::Sheet& sheet = *scene.CurrentSheet();
    QImage image(1920, 1080, QImage::Format_RGB32);
    auto paintTime = [&] {
        std::vector<double> times;
        for (int i = 0; i < 9; ++i) {
            QPainter painter(&image);
            const auto start = Clock::now();
            scene.Paint(painter, image.rect());
            painter.end();
            times.push_back(Millis(Clock::now() - start));
        }
        return Median(times);
    };
    const double fitted = paintTime();
    interpreter.Run(QStringLiteral("zoom +4"));
    const double zoomed = paintTime();
    interpreter.Run(QStringLiteral("fullfit"));
    QRandomGenerator random(11);
    constexpr int kPicks = 20000;
    int hits = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kPicks; ++i)
        hits += !scene.PickId(QPointF(random.bounded(1920), random.bounded(1080))).isEmpty();
    const double pickMs = Millis(Clock::now() - start) / kPicks;
    std::printf("\nRepaint and pick: %d instances, %lld symbols and %lld wire segments on one page (layout "
                "%.0f ms)\n",
                10000, static_cast<long long>(sheet.symbols.size()),
                static_cast<long long>(sheet.wires.size()), layoutMs);
    std::printf("  repaint of the fitted page (1920x1080)  %8.2f ms   goal <= 100 ms\n", fitted);
    std::printf("  repaint zoomed in 4 steps               %8.2f ms\n", zoomed);
    std::printf("  pick (mean of %d, %d hits)         %8.4f ms   goal <= 1 ms\n", kPicks, hits, pickMs);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bool withDot = true;
    QList<int> sizes = {4, 8, 12, 16, 24, 32};
    QString work = QDir::tempPath() + QStringLiteral("/halvaro-schematic-bench");
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--no-dot"))
            withDot = false;
        else if (arguments[i] == QLatin1String("--bits") && i + 1 < arguments.size()) {
            sizes.clear();
            for (const QString& bits : arguments[++i].split(u','))
                sizes << bits.toInt();
        } else if (arguments[i] == QLatin1String("--work") && i + 1 < arguments.size())
            work = arguments[++i];
    }
    QDir().mkpath(work);
    std::printf(
        "Schematic layout against Graphviz dot (multiplier series; dot runs on yosys show -format dot)\n\n");
    std::printf("%5s %6s %11s %9s %11s %12s %8s %10s %10s\n", "bits", "cells", "layout ms", "us/cell",
                "paged ms", "dot ms", "ratio", "crossings", "dot cross");
    QVector<Row> rows;
    for (int bits : sizes) {
        QString json, dot;
        if (!MakeNetlist(work, bits, json, dot)) {
            std::printf("%5d  could not make the netlist with yosys\n", bits);
            continue;
        }
        const Row row = Measure(bits, json, dot, withDot);
        rows << row;
        std::printf("%5d %6d %11.1f %9.1f %11.1f %12.0f %8.1f %10lld %10lld\n", row.bits, row.cells, row.ms,
                    1000.0 * row.ms / std::max(1, row.cells), row.pagedMs, row.dot.ms,
                    row.dot.ms > 0 ? row.dot.ms / row.ms : 0.0, row.crossings, row.dot.crossings);
        std::fflush(stdout);
    }
    if (rows.size() >= 2) {
        // The growth from the 335-cell multiplier (8 bits) when measured.
        const auto eight =
            std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row.bits == 8; });
        const Row& small = eight != rows.end() ? *eight : rows.front();
        const Row& large = rows.back();
        std::printf("\nTime per cell at %d cells over that at %d cells: %.2f (goal <= 1.5)\n", large.cells,
                    small.cells, (large.ms / large.cells) / (small.ms / small.cells));
    }
    PaintAndPick();
    return 0;
}
