// schematic-view as a designer runs it from a shell: pictures written on a
// machine without a display, and bad input refused with a message.

#include "SchematicSession.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

// The exit code stays at -1 unless the program ran to a normal end, which keeps a crash or a
// timeout apart from the 0 and 1 the tests expect.
struct Outcome {
    int exitCode = -1;
    QString errors;
};

// Runs the program with no platform chosen and no display to open.
Outcome RunViewer(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit these from the shell or test runner. They are removed from
    // a copy, so the test process keeps its own settings.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SCHEMATIC_VIEW_PROGRAM), arguments);
    // Reached when the program cannot start as well as when it runs past 60 seconds. The errors
    // are then empty, so a failing test prints no message; a process still running is killed as
    // QProcess is destroyed.
    if (!process.waitForFinished(60000))
        return {};
    // After a crash exitCode() means nothing, so the exit status is checked first.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// True at the first pixel darker than mid grey. A blank white page has grey 255 throughout and
// gives false, as does a null image, which has no pixels.
bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// Checks the files and not just the exit code: the PNG must load and contain dark pixels, and the
// SVG must contain its root tag.
TEST(SchematicViewProgram, RendersPicturesWithoutADisplay) {
    QTemporaryDir dir;
    const QString netlist = MultiplierNetlist(4);
    ASSERT_FALSE(netlist.isEmpty());
    const QString png = dir.filePath(QStringLiteral("mult.png"));
    const Outcome drawn =
        RunViewer({netlist, QStringLiteral("--render"), png, QStringLiteral("--scale"), QStringLiteral("1")});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.errors.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(HasInk(image));

    const QString svg = dir.filePath(QStringLiteral("mult.svg"));
    // Here the option and its value are one argument joined by "=", whereas the PNG above passes
    // them as two; both forms must work. The file name's suffix is all that asks for SVG.
    ASSERT_EQ(RunViewer({netlist, QStringLiteral("--render=") + svg}).exitCode, 0);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<svg"));
}

// Without --scale a page renders at a size for a screen or a sheet of
// paper, however many cells it holds; --scale chooses another.
TEST(SchematicViewProgram, ADefaultRenderHasAReadableSize) {
    QTemporaryDir dir;
    const QString netlist = MultiplierNetlist(8);
    ASSERT_FALSE(netlist.isEmpty());
    const QString png = dir.filePath(QStringLiteral("mult.png"));
    // Both layouts write to the same file, so after the loop it holds the --nosplit picture.
    for (const QStringList& layout : {QStringList(), QStringList{QStringLiteral("--nosplit")}}) {
        const Outcome drawn = RunViewer(QStringList{netlist, QStringLiteral("--render"), png} + layout);
        ASSERT_EQ(drawn.exitCode, 0) << drawn.errors.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        // The longer side is measured, so the limits hold for wide and tall pages alike.
        EXPECT_LE(qMax(image.width(), image.height()), 4000) << layout.join(' ').toStdString();
        EXPECT_GE(qMax(image.width(), image.height()), 1000) << layout.join(' ').toStdString();
    }
    // Loaded into memory now because the next run overwrites the file. That run also uses
    // --nosplit, so the two widths differ by scale alone.
    const QImage fitted(png);
    ASSERT_EQ(RunViewer({netlist, QStringLiteral("--render"), png, QStringLiteral("--nosplit"),
                         QStringLiteral("--scale"), QStringLiteral("0.25")})
                  .exitCode,
              0);
    EXPECT_LT(QImage(png).width(), fitted.width());
}

// Each case must end with exit code 1 and an error containing the given text, which names the file
// or option at fault or says what failed.
TEST(SchematicViewProgram, RefusesBadInputNamingIt) {
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The JSON breaks off inside its second object, so the file can be read but not parsed, unlike
    // the missing file of the first case.
    file.write("{\"modules\": {");
    file.close();
    // All cases share this output path, so the single check at the end covers them all: a refused
    // run must not leave a picture behind.
    const QString out = dir.filePath(QStringLiteral("out.png"));
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{dir.filePath(QStringLiteral("missing.json")), QStringLiteral("--render"), out}, "cannot read"},
        {{broken, QStringLiteral("--render"), out}, "broken.json"},
        {{MultiplierNetlist(4), QStringLiteral("--property"), QStringLiteral("Nosuch=1"),
          QStringLiteral("--render"), out},
         "Nosuch=1"},
        {{MultiplierNetlist(4), QStringLiteral("--render"), out, QStringLiteral("--scale"),
          QStringLiteral("0")},
         "--scale 0"},
        {{MultiplierNetlist(4), QStringLiteral("--render"), out, QStringLiteral("--scale"),
          QStringLiteral("x")},
         "--scale x"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunViewer(c.arguments);
        // Exactly 1, not merely nonzero: a crash or timeout comes back as -1 and must not pass for
        // a refusal.
        EXPECT_EQ(outcome.exitCode, 1) << c.message;
        EXPECT_TRUE(outcome.errors.contains(QLatin1String(c.message))) << outcome.errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
} // namespace schematic_test
