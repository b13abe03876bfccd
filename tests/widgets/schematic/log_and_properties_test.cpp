// The log file of commands, and the properties with their defaults.

#include "SchematicSession.h"
#include "common/test_environment.h"
#include "widgets/schematic/SchematicWidget.h"

#include <QFile>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

using schematic::PropertyId;

// Runs a fixed series of commands with a log file set, compares the whole file line by line, then
// sources that file in a fresh session to show that a log is itself a usable script.
TEST(LogFile, RecordsEveryCommandWithItsStatusAndAnswerAndReplays) {
    const QString path =
        QString::fromStdString(halvaro_test::MakeScratchDir("log")) + QStringLiteral("/widget.log");
    Session session;
    session.document.Props().SetLogfile(path);
    // The repeated port is deliberate: it has to fail, so the log must show status 0 with the
    // message, and the commands after it must still run and be recorded.
    for (const char* command : {"module new top", "load port a input", "load port a input", "module list",
                                "load portBus b output 2 b[0] b[1]"})
        session.Run(QString::fromUtf8(command));
    // This command arrives as a list of words instead of one line of text. Its empty last word
    // must leave no trace: the log is expected to hold "regenerate -curpage" with nothing after
    // it.
    session.interpreter.Command(nullptr,
                                {QStringLiteral("regenerate"), QStringLiteral("-curpage"), QString()});
    // The session is still alive here, so every entry must have reached the file by the time its
    // command returned, not only when the session ends.
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Two lines per command: its text, then "# => ", the status and the answer if there is one.
    // The file is sourced below with these answer lines still in it.
    EXPECT_EQ(lines,
              (QStringList{"module new top", "# => 1", "load port a input", "# => 1", "load port a input",
                           "# => 0 load: duplicate port a", "module list", "# => 1 top",
                           "load portBus b output 2 b[0] b[1]", "# => 1", "regenerate -curpage", "# => 1"}));

    // No log file is set on this session, so the replay does not append to the file it is reading.
    Session replay;
    EXPECT_FALSE(replay.Run(QStringLiteral("source \"%1\"").arg(path)).ok); // the duplicate port fails again
    ASSERT_NE(replay.document.Current(), nullptr);
    // The refused duplicate adds no second port, and portBus b does not raise this count either.
    EXPECT_EQ(replay.Current().Ports().size(), 1);
}

// Value() is compared as a double for every property, so colours, switches and sizes can share one
// table.
struct Default {
    PropertyId id;
    double value;
};

TEST(Properties, DefaultsAreTheViewerSettingsDefaults) {
    const schematic::Properties properties;
    const Default defaults[] = {
        {PropertyId::Overlapcolor, 0x8C8C8C},
        {PropertyId::Backgroundcolor, 0xFFFFFF},
        {PropertyId::Boxcolor0, 0xFF0000},
        {PropertyId::Objecthighlight0, 0x0000FF},
        {PropertyId::Objecthighlight9, 0x0000FF},
        {PropertyId::Sheetwidth, 8.5},
        {PropertyId::Sheetheight, 11.0},
        {PropertyId::Maxzoom, 6.0},
        {PropertyId::Closeenough, 7},
        {PropertyId::Latchfblevel, 100},
        {PropertyId::Outfblevel, 2},
        {PropertyId::Showinstname, 0},
        {PropertyId::Showcellname, 1},
        {PropertyId::Fitpage, 0},
        {PropertyId::Pinpermute, 1},
        {PropertyId::Largenet, 30},
        {PropertyId::Timelimit, 40},
        {PropertyId::Boxpingrid, 20},
        {PropertyId::Gatepinname, 2},
    };
    for (const Default& d : defaults)
        EXPECT_DOUBLE_EQ(properties.Value(d.id), d.value) << schematic::Properties::Info(d.id).name;
    EXPECT_TRUE(properties.Logfile().isEmpty());
    EXPECT_EQ(properties.Font().family(), QStringLiteral("Arial"));
    // Lookup by name ignores case, and an unknown name gives an empty optional instead of some
    // default property.
    EXPECT_EQ(schematic::Properties::Find(QStringLiteral("sheetWIDTH")), PropertyId::Sheetwidth);
    EXPECT_FALSE(schematic::Properties::Find(QStringLiteral("Flyingsegments")).has_value());
}

TEST(Properties, TypedAccessorsKeepTheirTypesRange) {
    schematic::SchematicWidget widget;
    widget.SetFitpage(1);
    EXPECT_EQ(widget.GetFitpage(), 1);
    widget.SetCloseenough(static_cast<short>(12));
    EXPECT_EQ(widget.GetCloseenough(), 12);
    // The generic setter takes a double, while this property is read as a short. A value out of
    // range must stop at the largest short, 32767; keeping just the low 16 bits of 1e9 would give
    // -13824.
    widget.SetPropertyValue(PropertyId::Closeenough, 1e9);
    EXPECT_EQ(widget.GetCloseenough(), 32767);
    // Colours keep their low 24 bits, so the top byte 0x7F is dropped.
    widget.SetBoxcolor0(0x7F123456);
    EXPECT_EQ(widget.GetBoxcolor0(), 0x123456);
    widget.SetSheetwidth(22.0f);
    EXPECT_FLOAT_EQ(widget.GetSheetwidth(), 22.0f);
    widget.SetLogfile(QStringLiteral("/tmp/x.log"));
    EXPECT_EQ(widget.GetLogfile(), QStringLiteral("/tmp/x.log"));
    EXPECT_EQ(schematic::SchematicWidget::GetNumberOfPropertyPages(), 3);
    // Braces group words: each group becomes one entry without its braces, and the space inside it
    // does not split it.
    EXPECT_EQ(schematic::SchematicWidget::SplitList(QStringLiteral("{inst u1} {net n}")),
              (QStringList{"inst u1", "net n"}));
}

} // namespace
} // namespace schematic_test
