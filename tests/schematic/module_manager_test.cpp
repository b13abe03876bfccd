#include "SchematicTestSupport.h"
#include "design/content/TDalContentNet.h"
#include "schematic/symlib/SymbolLibraries.h"

// The first load of a content makes its widget module; opening it again
// finds it by "module list" and opens it by name, with no load at all.
TEST_F(SchematicTest, OpeningAContentAgainReusesItsModuleByName) {
    RecordingOwner owner;
    RecordingCtrl control(&owner);
    ASSERT_TRUE(control.OpenContent(top));
    const QStringList first = control.Take();
    const QStringList expected = {
        QStringLiteral("module list"),
        QStringLiteral("module new %1 -symlib \"%2\"")
            .arg(NameOf(top), ResolveSymbolLibrary(QStringLiteral("generic.sym"))),
        QStringLiteral("load port p input"),
        QStringLiteral("show"),
        QStringLiteral("fullfit"),
        QStringLiteral("fullfit"),
        QStringLiteral("highlight -noupdate -itemized {}"),
        QStringLiteral("highlight -update"),
    };
    EXPECT_EQ(first, expected);
    EXPECT_EQ(owner.invalid, QList<bool>{false});

    ASSERT_TRUE(control.OpenContent(sub));
    control.Take();
    ASSERT_TRUE(control.OpenContent(top));
    const QStringList again = control.Take();
    EXPECT_EQ(again.mid(0, 2),
              (QStringList{QStringLiteral("module list"), QStringLiteral("module open ") + NameOf(top)}));
    EXPECT_FALSE(again.join(u'\n').contains(QStringLiteral("module new")));
    EXPECT_FALSE(again.join(u'\n').contains(QStringLiteral("load ")));
    EXPECT_EQ(control.GetModuleManager().GetModules().size(), 2);
    EXPECT_EQ(control.GetCurrentRoot(), top);
}

// The widget may list a module as "<name> {}": that is the module's name.
TEST_F(SchematicTest, AModuleListItemEndingInEmptyBracesMatchesTheName) {
    RecordingCtrl control;
    ASSERT_TRUE(control.OpenContent(top));
    control.canned.insert(QStringLiteral("module list"), QStringLiteral("{%1 {}} other").arg(NameOf(top)));
    bool found = false;
    ASSERT_TRUE(control.GetModuleManager().GetCurrentModule()->OpenByName(found, NameOf(top)));
    EXPECT_TRUE(found);
}

// Grey mode first deletes the other modules, then tells the widget; the
// current schematic keeps its contents (deleting another module never sends
// "clear", which would empty the one shown).
TEST_F(SchematicTest, GreyModeDeletesTheOtherModulesBeforeTheWidgetGoesGrey) {
    RecordingCtrl control;
    ASSERT_TRUE(control.OpenContent(sub));
    ASSERT_TRUE(control.OpenContent(top));
    control.Take();
    control.SetGreyMode(true);
    const QStringList expected = {
        QStringLiteral("selection {}"),
        QStringLiteral("module list"),
        QStringLiteral("module delete {%1}").arg(NameOf(sub)),
        QStringLiteral("module list"),
        QStringLiteral("greymode on"),
    };
    EXPECT_EQ(control.Take(), expected);
    EXPECT_TRUE(control.IsGreyMode());
    EXPECT_EQ(control.GetModuleManager().GetModules(),
              QList<TNLViewCtrlModule*>{control.GetModuleManager().GetCurrentModule()});
    int status = 0;
    control.commandline(&status, QStringLiteral("search -in_bus -exact port p"));
    EXPECT_EQ(status, 1);
    control.Take();
    control.SetGreyMode(false);
    EXPECT_EQ(control.Take(), QStringList{QStringLiteral("greymode off")});
}

// A net, port or pin has no module kind: the open fails and nothing is sent.
TEST_F(SchematicTest, OpeningANetIsRefused) {
    TDalContentNet* net = TDalContentNet::FindByPath(top->GetPath() + QStringLiteral("/z"));
    ASSERT_NE(net, nullptr);
    RecordingCtrl control;
    EXPECT_FALSE(control.OpenContent(net));
    EXPECT_TRUE(control.Take().isEmpty());
    EXPECT_EQ(control.GetCurrentRoot(), nullptr);
}

// Up from a view goes to its cell; the module of the cell is made once.
TEST_F(SchematicTest, OpenUpOpensTheOwnerAndTellsTheView) {
    RecordingOwner owner;
    RecordingCtrl control(&owner);
    ASSERT_TRUE(control.OpenContent(top));
    TNLViewCtrlModule* viewModule = control.GetModuleManager().GetCurrentModule();
    ASSERT_TRUE(viewModule->CanOpenUp());
    EXPECT_EQ(control.GetHierarchygoup(), 1);
    TNLViewCtrlModule* up = viewModule->GetUpModule();
    EXPECT_EQ(viewModule->GetUpModule(), up);
    control.GetModuleManager().OpenUp();
    ASSERT_TRUE(control.GetCurrentRoot() != nullptr);
    EXPECT_TRUE(control.GetCurrentRoot()->IsCell());
    EXPECT_EQ(control.GetModuleManager().GetCurrentModule(), up);
    ASSERT_EQ(owner.openedUp.size(), 1);
    EXPECT_EQ(owner.openedUp[0], control.GetCurrentRoot());
}

// The engine's debug pass-through: texts 1.. as one list, the answer printed.
TEST_F(SchematicTest, DebugCommandQuotesEachTextAsAListElement) {
    RecordingCtrl control;
    control.RunDebugCommand({QStringLiteral("ignored"), QStringLiteral("module"), QStringLiteral("list")});
    control.RunDebugCommand({QStringLiteral("ignored"), QStringLiteral("module"), QStringLiteral("open"),
                             QStringLiteral("a b{")});
    EXPECT_EQ(control.sent,
              (QStringList{QStringLiteral("module list"), QStringLiteral("module open a\\ b\\{")}));
    const QStringList transcript = Transcript();
    ASSERT_FALSE(transcript.isEmpty());
    EXPECT_TRUE(transcript.last().startsWith(QStringLiteral("Schview Debug Error: module open: no module")))
        << transcript.last().toStdString();
}

// The title names the root's kind and design path.
TEST_F(SchematicTest, TitleAndSymbolLibraryFollowTheRootAndGreyMode) {
    RecordingOwner owner;
    RecordingCtrl control(&owner);
    EXPECT_EQ(control.GetTitle(), QString());
    ASSERT_TRUE(control.OpenContent(top));
    owner.library = QStringLiteral("ice40.sym");
    EXPECT_EQ(control.GetTitle(), top->GetTypeName() + QStringLiteral("- ") + top->GetPath(true));
    EXPECT_EQ(control.GetSymbolLibraryName(), QStringLiteral("ice40.sym"));
    control.SetGreyMode(true);
    EXPECT_EQ(control.GetSymbolLibraryName(), QString());
}
