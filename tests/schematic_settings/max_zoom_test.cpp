// The engine's schematic_max_zoom through the viewer's maximum-zoom request,
// in a plain interpreter with the engine installed.

#include "engine/api/zorovure.h"
#include "options/TSchViewOpts.h"
#include "schematic/settings/TSchMaxZoomCommand.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <tcl.h>

namespace {

// Evaluates schematic_max_zoom as Tcl text and compares the lines it prints. The engine calls
// MaxZoom, which passes the words to TSchMaxZoomCommand with the current settings and schematic,
// and the messages return through Output into g_output. The callbacks are plain functions without
// a context argument, so this state is global and SetUp must fill it before a command runs.
QString g_output;
TSchViewOpts* g_settings = nullptr;
TMaxZoomHolder* g_schematic = nullptr;

// A non-zero character is added alone and the text ignored; otherwise the text is added, unless it
// is null.
int Output(FILE*, int character, const char* text, const char*, va_list) {
    if (character)
        g_output += QChar(character);
    else if (text)
        g_output += QString::fromUtf8(text);
    return 1;
}

// The settings pointer is dereferenced and must be set; a null schematic stands for none being
// open.
int MaxZoom(int argc, char** argv) {
    TSchMaxZoomCommand(*g_settings, g_schematic).Run(argc, argv);
    return 0;
}

class Widget : public TMaxZoomHolder {
public:
    float GetMaxzoom() const override { return zoom; }
    void SetMaxzoom(float value) override { zoom = value; }
    float zoom = 3;
};

class MaxZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.SetDefaults(true);
        g_settings = &settings;
        g_schematic = nullptr;
        g_output.clear();
        interp = Tcl_CreateInterp();
        ASSERT_EQ(Tcl_AppInit(interp), TCL_OK) << Tcl_GetStringResult(interp);
        util_set_IO_handler(Output);
        vorta_util_set_IO_handler(Output);
        vorta_register_schematic_viewer(nullptr, nullptr, nullptr, MaxZoom);
    }
    void TearDown() override {
        // The callback is withdrawn while the interpreter still exists, and the interpreter goes
        // last because Cleanup still takes it.
        vorta_register_schematic_viewer(nullptr, nullptr, nullptr, nullptr);
        vorta_reset_IO_handler();
        Cleanup(nullptr, interp, 0, nullptr);
        Tcl_DeleteInterp(interp);
    }
    // The transcript lines a command printed.
    QStringList Run(const char* command) {
        g_output.clear();
        // A rejected value must also end in TCL_OK: the error is a printed message, not a Tcl
        // failure.
        EXPECT_EQ(Tcl_Eval(interp, command), TCL_OK) << Tcl_GetStringResult(interp);
        return g_output.split('\n', Qt::SkipEmptyParts);
    }

    TSchViewOpts settings;
    Tcl_Interp* interp = nullptr;
};

TEST_F(MaxZoomTest, PrintsAndSetsTheSettingsWithoutASchematic) {
    EXPECT_EQ(Run("schematic_max_zoom"), QStringList{"Info: Current maximum zoom is 6.000000"});
    EXPECT_EQ(Run("schematic_max_zoom 8.5"), QStringList{"Info: Current maximum zoom is 8.500000"});
    EXPECT_EQ(settings.GetMaxZoom(), 8.5f);
    // 1e99 is beyond the range of a float. The braces make "4 [exit]" a single word that Tcl does
    // not evaluate.
    for (const char* bad : {"x", "0", "-2", "1e99", "{4 [exit]}"}) {
        SCOPED_TRACE(bad);
        const QString command = QStringLiteral("schematic_max_zoom ") + bad;
        const QString word = QString::fromUtf8(bad).remove('{').remove('}');
        EXPECT_EQ(Run(command.toUtf8().constData()), QStringList{"Error: Invalid new maximum zoom: " + word});
        EXPECT_EQ(settings.GetMaxZoom(), 8.5f);
    }
}

TEST_F(MaxZoomTest, AnOpenSchematicIsSetAndShown) {
    Widget widget;
    g_schematic = &widget;
    // The 3 comes from the widget, not the default 6 of the settings; setting a value then changes
    // both.
    EXPECT_EQ(Run("schematic_max_zoom"), QStringList{"Info: Current maximum zoom is 3.000000"});
    EXPECT_EQ(Run("schematic_max_zoom 12"), QStringList{"Info: Current maximum zoom is 12.000000"});
    EXPECT_EQ(widget.zoom, 12.0f);
    EXPECT_EQ(settings.GetMaxZoom(), 12.0f);
    char* words[] = {const_cast<char*>("schematic_max_zoom"), const_cast<char*>("1"), const_cast<char*>("2")};
    g_output.clear();
    TSchMaxZoomCommand(settings, &widget).Run(3, words);
    EXPECT_TRUE(g_output.isEmpty()) << "other counts do nothing";
    EXPECT_EQ(widget.zoom, 12.0f);
}

} // namespace
