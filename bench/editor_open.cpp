// Opening a Yosys-written Verilog netlist of about 200,000 lines in the
// source editor and styling it to the end, against a bare QsciScintilla with
// QsciLexerVerilog in the same run; then the same under our own lexer (the
// Verilog configuration given a region the built-in lexer cannot carry).
// Goals: at most 1.5 times the bare editor with the built-in lexer, at most
// 2 times under our own.

#include "app/docview/TMdiChildFrame.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRDoc.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TLanguageManager.h"
#include "app/textviews/TSECEditLangConfig.h"
#include "app/textviews/TSECEditLexer.h"
#include "timed_runs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <Qsci/qscilexerverilog.h>
#include <Qsci/qsciscintilla.h>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One run opens the netlist three times, once per editor variant, so 5 runs make 15 timed
// openings.
constexpr int kRuns = 5;

// A 57-bit multiply-add mapped to simple gates: about 200,000 lines of
// netlist, written once into the build folder.
QString Netlist() {
    const QString path = QStringLiteral(HALVARO_BENCH_DIR "/editor_open_netlist.v");
    // An existing netlist is returned as it is, so a change to the design or script below takes
    // effect only once that file is deleted.
    if (QFile::exists(path))
        return path;
    QTemporaryDir scratch;
    const QString design = scratch.filePath(QStringLiteral("m.v"));
    QFile file(design);
    file.open(QIODevice::WriteOnly);
    // The output holds every result: 57 + 57 bits give a 114-bit product, and (2^57 - 1)^2 + (2^57
    // - 1) is still below 2^114.
    file.write("module m(input [56:0] a, b, input [56:0] c, output [113:0] y);\n"
               "  assign y = a * b + c;\nendmodule\n");
    // Closing flushes the text to disk, where yosys, a separate process, can read it.
    file.close();
    // The synth run ends before its "fine" step; techmap then breaks the remaining coarse cells
    // into gates, and -noexpr keeps these as instances instead of folding them into expressions.
    const QString script =
        QStringLiteral("read_verilog %1; synth -top m -run begin:fine; techmap; opt_clean; "
                       "write_verilog -noattr -noexpr %2")
            .arg(design, path);
    // QProcess::execute waits for the end and returns a negative value if yosys cannot start or
    // crashes, so each kind of failure gives the empty path that main tests for.
    if (QProcess::execute(QStringLiteral("yosys"), {QStringLiteral("-q"), QStringLiteral("-p"), script}) != 0)
        return QString();
    return path;
}

double Time(const std::function<void()>& work) {
    const bench::Clock::time_point start = bench::Clock::now();
    work();
    return bench::Millis(bench::Clock::now() - start);
}

bool StyledToTheEnd(QsciScintilla& editor) {
    // Scintilla normally styles only as far as it has to show; the range 0 to -1 forces the whole
    // text, so that the editors compared do equal work.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    QCoreApplication::processEvents();
    return editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) ==
           editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

// The widget is made and shown before the clock starts and destroyed after it stops; reading the
// file, setting the lexer and styling are timed.
double OpenBare(const QString& path, bool& styled) {
    auto editor = std::make_unique<QsciScintilla>();
    editor->resize(900, 700);
    editor->show();
    const double millis = Time([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        editor->setUtf8(true);
        // setLexer does not take ownership, so the editor is made the lexer's parent and deletes
        // it.
        editor->setLexer(new QsciLexerVerilog(editor.get()));
        editor->setText(QString::fromUtf8(file.readAll()));
        styled = StyledToTheEnd(*editor);
    });
    return millis;
}

// If no document or view results, both flags end up false, which main counts as a failed run.
double OpenInHalvaro(THVRMainWin& frame, const QString& path, bool& styled, bool& ownLexer) {
    THVRDoc* document = nullptr;
    const double millis = Time([&] {
        document = dynamic_cast<THVRDoc*>(frame.OpenDocumentFile(path));
        THVRView* view = document ? document->GetFirstTextView() : nullptr;
        styled = view && StyledToTheEnd(*view);
        ownLexer = view && dynamic_cast<TSECEditLexer*>(view->lexer());
    });
    if (document)
        document->OnCloseDocument();
    // Deletions put off with deleteLater are carried out here, outside the timing, so they don't
    // burden the next opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return millis;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString netlist = Netlist();
    if (netlist.isEmpty()) {
        std::fprintf(stderr, "yosys could not write the netlist\n");
        return 1;
    }
    // The engine records every command in its working directory.
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    THVRAppl application;
    if (!application.InitInstance())
        return 1;
    THVRMainWin& frame = *GetMainWin();
    frame.resize(1000, 800);

    TSECEditLangConfig* verilog = GetLanguageConfig(QStringLiteral("Verilog Files"));
    std::vector<double> bare;
    std::vector<double> builtIn;
    std::vector<double> own;
    // One failed check in any run keeps this false, and then no figures are printed.
    bool ok = true;
    for (int run = 0; run < kRuns; ++run) {
        bool styled = false;
        bool ownLexer = false;
        bare.push_back(OpenBare(netlist, styled));
        ok = ok && styled;
        builtIn.push_back(OpenInHalvaro(frame, netlist, styled, ownLexer));
        ok = ok && styled && !ownLexer;
        // Added only after the built-in lexer's turn. The pointer is fetched once before the loop,
        // so it must stay valid across ReloadAll.
        verilog->AddTag({QStringLiteral("Directive"), QStringLiteral("`"), QString(), QChar(), false});
        own.push_back(OpenInHalvaro(frame, netlist, styled, ownLexer));
        ok = ok && styled && ownLexer;
        // The tag has to be gone before the next run, whose built-in turn fails if our own lexer
        // is still chosen.
        TLanguageManager::Instance().ReloadAll();
    }
    if (!ok) {
        std::fprintf(stderr, "a text was not styled to its end, or by the wrong lexer\n");
        return 1;
    }
    QFile file(netlist);
    file.open(QIODevice::ReadOnly);
    const qsizetype lines = file.readAll().count('\n');
    std::printf("netlist: %lld lines, %d runs each, interleaved\n", static_cast<long long>(lines), kRuns);
    std::printf("bare QsciScintilla + QsciLexerVerilog : fastest %7.1f ms, median %7.1f ms\n",
                bench::Minimum(bare), bench::Median(bare));
    std::printf("source editor, built-in Verilog lexer : fastest %7.1f ms, median %7.1f ms\n",
                bench::Minimum(builtIn), bench::Median(builtIn));
    std::printf("source editor, our own lexer          : fastest %7.1f ms, median %7.1f ms\n",
                bench::Minimum(own), bench::Median(own));
    // The goals are only printed: a ratio above them still returns 0.
    std::printf("ratio built-in lexer / bare: %.2f fastest, %.2f median (goal at most 1.5)\n",
                bench::Minimum(builtIn) / bench::Minimum(bare), bench::Median(builtIn) / bench::Median(bare));
    std::printf("ratio own lexer / bare     : %.2f fastest, %.2f median (goal at most 2)\n",
                bench::Minimum(own) / bench::Minimum(bare), bench::Median(own) / bench::Median(bare));
    return 0;
}
