// schematic-view: shows a Yosys JSON netlist on the schematic widget, or
// renders one page of it to a picture.

#include "SheetExport.h"
#include "ViewerWindow.h"
#include "YosysNetlist.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

// Answers the exit status 1, so that main can report and leave in one statement. Messages go to
// standard error and leave standard output to --stats.
int Fail(const QString& message) {
    std::fprintf(stderr, "schematic-view: %s\n", qPrintable(message));
    return 1;
}

// Applies one --property argument to the widget. The text splits at its first '=', so a value may
// hold more of them: "Logfile=a=b" sets the log file "a=b". On false, error holds the reason and
// nothing was set.
bool SetProperty(schematic::SchematicWidget& widget, const QString& assignment, QString& error) {
    const qsizetype equals = assignment.indexOf(u'=');
    const QString name = assignment.left(equals);
    const QString value = assignment.mid(equals + 1);
    if (equals < 0) {
        error = QStringLiteral("property %1: expected NAME=VALUE").arg(assignment);
        return false;
    }
    // The log file takes text rather than a number, so it is handled before the number conversion,
    // which would refuse a path.
    if (name.compare(QLatin1String("Logfile"), Qt::CaseInsensitive) == 0) {
        widget.SetLogfile(value);
        return true;
    }
    const std::optional<schematic::PropertyId> id = schematic::Properties::Find(name);
    bool ok = false;
    const double number =
        value.startsWith(QLatin1String("0x")) ? value.mid(2).toLongLong(&ok, 16) : value.toDouble(&ok);
    // An unknown name leaves id empty; it may be dereferenced only past this check.
    if (!id || !ok) {
        error = QStringLiteral("property %1: unknown property or not a number").arg(assignment);
        return false;
    }
    widget.SetPropertyValue(*id, number);
    return true;
}

// Rendering opens no window, so it needs no display: without a platform
// chosen, it draws offscreen and works on machines without one.
void RenderWithoutDisplay(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // The parser accepts both "--render file" and "--render=file", so both forms count here.
        if (argument == "--render" || argument.startsWith("--render=")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication constructor, which loads the platform plugin and would
    // fail without a display. That is also why it scans argv itself instead of asking the parser.
    RenderWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("schematic-view"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows a Yosys JSON netlist as a schematic."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("netlist"),
                                 QStringLiteral("Yosys JSON netlist (write_json)"));
    const QCommandLineOption top(QStringLiteral("top"), QStringLiteral("Module to show."),
                                 QStringLiteral("name"));
    const QCommandLineOption hierarchy(QStringLiteral("hierarchy"), QStringLiteral("Draw submodules open."));
    const QCommandLineOption noSplit(QStringLiteral("nosplit"), QStringLiteral("One page, never split."));
    const QCommandLineOption render(QStringLiteral("render"),
                                    QStringLiteral("Write a page to a PNG, SVG or PDF file."),
                                    QStringLiteral("file"));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("Page to show or render (default 1)."), QStringLiteral("n"),
                                  QStringLiteral("1"));
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Pixels per unit in PNG files (default: readable, at most 4000 pixels a side)."),
        QStringLiteral("f"));
    const QCommandLineOption commands(QStringLiteral("commands"),
                                      QStringLiteral("Write the widget commands to a file."),
                                      QStringLiteral("file"));
    const QCommandLineOption property(QStringLiteral("property"), QStringLiteral("Set a widget property."),
                                      QStringLiteral("name=value"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size."),
                                  QStringLiteral("WxH"), QStringLiteral("1200x900"));
    const QCommandLineOption stats(QStringLiteral("stats"),
                                   QStringLiteral("Print the time of each layout step and the crossings."));
    parser.addOptions({top, hierarchy, noSplit, render, page, scale, commands, property, size, stats});
    // Ends the program itself for --help and for options it does not know, so the code below sees
    // only a command line that parsed.
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        return Fail(QStringLiteral("give one netlist file (see --help)"));

    QFile file(parser.positionalArguments().front());
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
    NetlistOptions options;
    options.top = parser.value(top);
    options.hierarchy = parser.isSet(hierarchy);
    options.noSplit = parser.isSet(noSplit);
    const NetlistCommands netlist = ConvertYosysJson(file.readAll(), options);
    if (!netlist.error.isEmpty())
        return Fail(file.fileName() + QStringLiteral(": ") + netlist.error);
    if (parser.isSet(commands)) {
        QFile out(parser.value(commands));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
            return Fail(QStringLiteral("cannot write %1").arg(out.fileName()));
        // The temporary stream flushes into the file when it is destroyed at the end of this
        // statement. This happens before the window runs the commands, so the file is there even
        // when one of them fails.
        QTextStream(&out) << netlist.commands.join(u'\n') << '\n';
    }

    ViewerWindow window;
    // A missing or unusable part falls back to its own default: "800" gives 800 by 900, because
    // value(1) past the end is an empty string that converts to 0, and "0x600" gives 1200 by 600.
    const QStringList wh = parser.value(size).split(u'x');
    window.resize(wh.value(0).toInt() > 0 ? wh.value(0).toInt() : 1200,
                  wh.value(1).toInt() > 0 ? wh.value(1).toInt() : 900);
    // Set before the commands run, so the properties are in place when the netlist is loaded. The
    // option may be repeated; the first bad assignment ends the program.
    for (const QString& assignment : parser.values(property)) {
        QString error;
        if (!SetProperty(window.Widget(), assignment, error))
            return Fail(error);
    }
    QString error;
    if (!window.RunCommands(netlist.commands, error))
        return Fail(error);
    if (parser.isSet(stats)) {
        // With no current drawing, --stats prints nothing and the program goes on.
        if (const schematic::Drawing* drawing = window.Widget().Scene().CurrentDrawing()) {
            const schematic::LayoutStats& s = drawing->stats;
            std::printf("graph %.1f ms, layers %.1f ms, order %.1f ms, coordinates %.1f ms, route %.1f ms, "
                        "crossings %lld, pages %lld\n",
                        s.graphMs, s.layerMs, s.orderMs, s.coordinateMs, s.routeMs, s.crossings,
                        static_cast<long long>(drawing->pages.size()));
        }
    }
    if (parser.isSet(render)) {
        // Stays 0 when --scale is absent. The check below refuses 0 from the command line, so
        // ExportPage gets 0 only for the default scale.
        double pixelsPerUnit = 0;
        if (parser.isSet(scale)) {
            pixelsPerUnit = parser.value(scale).toDouble();
            // Negated so that NaN is refused too; text that is no number converts to 0 and fails
            // likewise.
            if (!(pixelsPerUnit > 0))
                return Fail(
                    QStringLiteral("--scale %1: expected a positive number").arg(parser.value(scale)));
        }
        if (!ExportPage(window.Widget().Scene(), parser.value(page).toInt(), parser.value(render),
                        pixelsPerUnit, error))
            return Fail(error);
        return 0;
    }
    window.show();
    int status = 0;
    // Tests isSet because the option's default "1" would make value() non-empty even without
    // --page; no page command is sent then.
    if (parser.isSet(page))
        window.Widget().commandline(&status, QStringLiteral("show ") + parser.value(page));
    window.Widget().commandline(&status, QStringLiteral("fullfit"));
    return app.exec();
}
