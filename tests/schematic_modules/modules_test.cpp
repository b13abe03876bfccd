// Every module kind opened through the real control: the widget's log of the
// commands as golden streams, contents no kind shows, the mode toggles, and
// the iCE40 demo mapped by the engine.

#include "common/test_environment.h"
#include "design/DesignFixture.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPort.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewCtrlModule.h"
#include "schematic/TNLViewModuleManager.h"
#include "schematic/symlib/SymbolLibraries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace {

// A file that cannot be opened reads as empty text, the same as an empty file, so a widget that
// wrote no log and a golden that is not there both compare as "".
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each test opens contents through the control, then judges the result by reading back the file
// the widget logged its commands to.
class ModulesTest : public DesignTest {
protected:
    // The base fixture comes first because the design is read through it. The assertion leaves
    // SetUp when the view is not found, before a control is made.
    void SetUp() override {
        DesignTest::SetUp();
        ReadFixture("small.v", "small");
        small = View("small");
        ASSERT_NE(small, nullptr);
        NewControl();
    }
    // The control goes before the base fixture's teardown, since its modules hold on to contents
    // of the design.
    void TearDown() override {
        control.reset();
        DesignTest::TearDown();
    }
    // A fresh control whose widget logs every command to its own file.
    void NewControl() {
        // The old modules are deleted while their control is still whole. The assignment below
        // builds the new control before it destroys the old one, so both exist for a moment.
        if (control)
            control->GetModuleManager().DeleteAllModules();
        control = std::make_unique<TNLViewCtrl>();
        control->resize(800, 600);
        // The count grows before use: SetUp's control writes widget_1.log and the next one
        // widget_2.log. It starts again at 0 with each test, so a file of the same name may be
        // left from an earlier test and is removed before logging starts.
        log = QDir::current().filePath(QStringLiteral("widget_%1.log").arg(++logs));
        QFile::remove(log);
        control->SetLogfile(log);
    }
    QString Log() const { return ReadText(log); }
    // The log against the golden file, the shipped symbol libraries' folder
    // written <symlibs>; a differing log is kept beside the build for a look.
    void ExpectGolden(const QString& name) {
        // The golden text holds <symlibs> where the log holds a real folder, so the comparison
        // does not depend on where the libraries are installed.
        const QString golden = ReadText(QStringLiteral(HALVARO_TEST_DATA_DIR "/golden/") + name);
        const QString symlibs = QFileInfo(ResolveSymbolLibrary(QStringLiteral("generic.sym"))).absolutePath();
        const QString actual = Log().replace(symlibs, QStringLiteral("<symlibs>"));
        const QString kept = QStringLiteral(HALVARO_BINARY_DIR "/") + name;
        // The file is opened only when the texts differ, because the comparison stands first in
        // the condition. A matching log leaves a copy kept by an earlier run untouched.
        if (QFile file(kept); actual != golden && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(actual.toUtf8());
        EXPECT_EQ(actual.toStdString(), golden.toStdString()) << name.toStdString();
    }
    // The nets of the log the widget refused.
    QStringList RefusedNets() const {
        // The log puts the answer on the line after its command, so a "load net" line followed by
        // "# => 0" is a refusal. The loop stops one line early because it looks at pairs.
        const QStringList lines = Log().split('\n');
        QStringList refused;
        for (int i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].startsWith("load net ") && lines[i + 1].startsWith("# => 0"))
                refused << lines[i] + " " + lines[i + 1];
        return refused;
    }

    // Found again by SetUp for each test; a plain pointer that this fixture does not delete.
    TDalContentView* small = nullptr;
    std::unique_ptr<TNLViewCtrl> control;
    // Path of the newest control's log. NewControl replaces it, so Log() never shows commands of
    // an earlier control.
    QString log;
    int logs = 0;
};

TEST_F(ModulesTest, EveryKindLoadsItsGoldenCommandStream) {
    TDalContentLibrary* work = TDalContentLibrary::FindByPath("/sx0/work");
    ASSERT_NE(work, nullptr);
    struct Case {
        TDalContentBase* content;
        const char* golden;
    };
    // The view and an instance of it are named directly, while the cell and the library set are
    // reached upwards, as the owners of the view and of the work library.
    const Case cases[] = {
        {small, "view_module.log"},
        {Instance("u1", "small"), "instance_module.log"},
        {small->GetOwner(), "cell_module.log"},
        {work->GetOwner(), "libset_module.log"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.content, nullptr) << c.golden;
        // A new control for each kind gives each golden file the commands of one module only, from
        // a widget that has loaded nothing yet.
        NewControl();
        EXPECT_TRUE(control->OpenContent(c.content)) << c.golden;
        ExpectGolden(c.golden);
    }
}

TEST_F(ModulesTest, ATraceOfASelectedNetIsOnePageOfItsEndpoints) {
    TDalContentArray<> traced;
    traced.Add(small->FindNet("z", nullptr));
    ASSERT_NE(traced.GetAt(0), nullptr);
    // The view module is adopted but not loaded, so the log compared at the end comes from the
    // trace alone. The trace is made by the view module and shows the same content.
    TNLViewCtrlModule* view = control->GetModuleManager().Adopt(control->NewModule(small, nullptr));
    TNLViewCtrlModule* trace = control->GetModuleManager().Adopt(view->CreateTraceModule(traced, 1));
    ASSERT_NE(trace, nullptr);
    EXPECT_TRUE(trace->HasMode());
    EXPECT_EQ(trace->GetContent(), small);
    EXPECT_TRUE(trace->Load());
    ExpectGolden("trace_module.log");
}

// A net, a port and a pin exist in the design but have no module kind. The refusal has to come
// before the widget is addressed, which the empty log shows.
TEST_F(ModulesTest, ContentsNoKindShowsAreRefused) {
    const TDalContentInstance* u1 = Instance("u1", "small");
    TDalContentArray<> contents;
    contents.Add(small->FindNet("z", nullptr));
    contents.Add(small->FindPort("clk", false));
    contents.Add(u1->FindPin("a"));
    for (TDalContentBase* content : contents) {
        ASSERT_NE(content, nullptr);
        EXPECT_FALSE(control->OpenContent(content)) << content->GetLabel().toStdString();
    }
    EXPECT_EQ(control->NewModule(contents.GetAt(0), nullptr), nullptr);
    EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}

TEST_F(ModulesTest, AModeToggleLeavesNoWidgetModuleUnderTheOldName) {
    ASSERT_TRUE(control->OpenContent(small));
    TNLViewModuleManager& manager = control->GetModuleManager();
    // The mode is part of the module's name, so the reload gives the module a new one. The single
    // entry expected below, with .showhier at its end, proves that .work.small.rtl.multipage is
    // gone from the widget.
    manager.SetShowHierarchy(true);
    ASSERT_TRUE(manager.GetCurrentModule()->Reload());
    int status = 0;
    const QStringList names = TNLViewCtrl::SplitList(control->commandline(&status, "module list"));
    EXPECT_EQ(names, QStringList{".work.small.rtl.multipage.showhier"});
    EXPECT_TRUE(Log().contains("load inst u1 leaf rtl_show_hier\n"));
}

TEST_F(ModulesTest, TheMappedDemoShowsLutBoxesAndEveryNetLoads) {
    ReadDemo();
    int code = 0;
    const QString answer = Eval("optimize -target ice40 -chip -hierarchy flatten", &code);
    ASSERT_EQ(code, 0) << answer.toStdString();
    // Sent after the engine has changed the design and before the views are looked up.
    SendDesignChanged();
    TDalContentView* mapped = nullptr;
    TDalContentArray<TDalContentView> views;
    // The cell has its RTL view and the mapped one. A view that is not its own RTL version is
    // taken as mapped; if there were several, the last would win.
    ASSERT_TRUE(View("demo_top")->GetOwner()->GetViews(views, true));
    for (TDalContentView* view : views)
        if (view->GetRtlVersion() != view)
            mapped = view;
    ASSERT_NE(mapped, nullptr);
    ASSERT_TRUE(control->OpenContent(mapped));
    const QString text = Log();
    // The iCE40 library's symbol file comes with the module.
    EXPECT_TRUE(text.contains(QRegularExpression(R"(module new \S+ -symlib "\S+/ice40.sym")")));
    EXPECT_TRUE(text.contains("load symbol SB_LUT4 ")) << text.left(2000).toStdString();
    // Technology flip-flops keep their own pins (C, D, Q), and their nets reach them.
    EXPECT_TRUE(text.contains(QRegularExpression(R"(load symbol SB_DFF \S+ (EXT|BOX)  port)")))
        << text.left(3000).toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(R"(load net [^\n]*-pin \S*SB_DFF\S* C\b)")));
    // Refusals are looked for in the whole log, and the message lists each refused net with its
    // answer.
    EXPECT_TRUE(RefusedNets().isEmpty()) << RefusedNets().join('\n').toStdString();
}

} // namespace
