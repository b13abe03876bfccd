#include "frame_fixture.h"
#include "options/TDeviceOptions.h"
#include "options/TLookUpOption.h"
#include "options/TOptions.h"

// Halvaro as started: the program's catalogue of the install root is the one
// the options ask, and the engine's load_target_library notice selects the
// technology of the library it loaded.
TEST_F(FrameStartTest, LoadingATargetLibrarySelectsItsTechnology) {
    Start();
    Eval("set part {}; set process {}; set package {}");
    EXPECT_EQ(Eval("load_library ecp5"), "");
    EXPECT_EQ(Options().GetManufacturer(), "Lattice");
    EXPECT_EQ(Options().GetFamily(), "ECP5");
    TDeviceOptions& device = Options().GetDeviceOptions();
    EXPECT_EQ(device.LookUp(TDeviceOptions::kPart).GetText(), "LFE5U-25F");
    EXPECT_EQ(device.BuildTargetArgs(), " -target ecp5");

    TRecordingMainWinEnvironment engine;
    TOptionEnvironment* previous = TOptionEnvironment::Install(&engine);
    device.ApplyToEngine(false);
    EXPECT_EQ(engine.commands, (QStringList{"set part LFE5U-25F", "set process 6", "set package CABGA256"}));
    engine.commands.clear();
    device.ApplyToEngine(false);
    EXPECT_EQ(engine.commands, QStringList()) << "the engine holds them now";
    TOptionEnvironment::Install(previous);

    EXPECT_EQ(Eval("load_library ice40"), "");
    EXPECT_EQ(Options().GetFamily(), "iCE40");
    EXPECT_EQ(device.GetPnrOptionGroup(), 3) << "iCE40's page runs nextpnr-ice40";
    EXPECT_TRUE(reporter->Messages().isEmpty()) << reporter->Texts().join('\n').toStdString();
}
