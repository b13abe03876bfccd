// What the schematic windows do when asked from outside: shown again with
// another symbol library, asked to map objects into the RTL view, refreshed
// after start-up, closed while invalid; and the widget commands they echo.

#include "SchematicTestSupport.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/content/TDalContentPort.h"
#include "design/crossprobe/CrossProbeTools.h"
#include "design/crossprobe/TCPMAPI.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewTool.h"
#include "schematic/TNLViewView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QRegularExpression>
#include <functional>

namespace {

const QString kNotice = QStringLiteral(
    "Information: Your requested schematic's symbol library has changed.  Regenerating schematic");

QString ShippedLibrary(const char* name) {
    return QStringLiteral(HALVARO_INSTALL_ROOT "/data/symlibs/") + QString::fromLatin1(name);
}

class SchematicRequestsTest : public SchematicTest {
protected:
    void TearDown() override {
        frame->GetMdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Eval(QStringLiteral("set sch_showcommands FALSE"));
        SchematicTest::TearDown();
    }
    TNLViewFactory* Factory() const {
        return dynamic_cast<TNLViewFactory*>(GetDalManager()->FindFactory(TNLViewTool::kName));
    }
    // The schematic of the content shown as the engine asks for it: with a
    // symbol library, no output file.
    TNLViewTool* Show(TDalContentBase* content, const QString& library) {
        Factory()->SetShowRequest(library, std::nullopt);
        auto* tool = dynamic_cast<TNLViewTool*>(
            GetDalManager()->CreateTool(content, TNLViewTool::kName, false, true, 0, 0));
        Factory()->SetShowRequest(QString(), std::nullopt);
        return tool;
    }
    static TNLViewDoc* DocumentOf(const TNLViewTool* tool) {
        return tool ? dynamic_cast<TNLViewDoc*>(tool->GetDocument()) : nullptr;
    }
    static void MakeInvalid() {
        TDalMessage change(QStringLiteral("*"), DalMsgDesignChanging);
        change.SendTo(TNLViewTool::kName);
    }
    int Notices() const { return static_cast<int>(Transcript().count(kNotice)); }
};

// An invalid schematic asked for with another library says so once and is
// drawn again with it; the same library, none, or a valid schematic change
// nothing.
TEST_F(SchematicRequestsTest, AnInvalidSchematicAskedWithAnotherLibraryIsRegenerated) {
    const QString first = ShippedLibrary("ecp5.sym");
    const QString second = ShippedLibrary("gowin.sym");
    struct Case {
        const char* name;
        bool invalid;
        QString asked;
        bool regenerated;
    };
    const Case cases[] = {
        {"another library, invalid", true, second, true},
        {"the same library, invalid", true, first, false},
        {"no library, invalid", true, QString(), false},
        {"another library, valid", false, second, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNLViewTool* tool = Show(top, first);
        TNLViewDoc* document = DocumentOf(tool);
        ASSERT_NE(document, nullptr);
        if (c.invalid)
            MakeInvalid();
        const int before = Notices();
        ASSERT_EQ(Show(top, c.asked), tool);
        EXPECT_EQ(Notices() - before, c.regenerated ? 1 : 0);
        EXPECT_EQ(tool->GetSymbolLibrary(), c.regenerated ? second : first);
        EXPECT_EQ(document->IsModified(), c.invalid && !c.regenerated);
        TNLViewCtrlModule* module = document->GetSchematicControl()->GetModuleManager().GetCurrentModule();
        ASSERT_NE(module, nullptr);
        if (!document->IsModified()) {
            EXPECT_EQ(module->GetSymbolLibrary(), tool->GetSymbolLibrary());
        }
        document->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Objects of a mapped view become their RTL counterparts, objects without
// one stay and answer 2; an object of a cell with one view maps to nothing
// and answers 1.
TEST_F(SchematicRequestsTest, CrossProbingMapsObjectsIntoTheRtlView) {
    TDalManager* manager = GetDalManager();
    if (manager->FindApi(TCPMAPI::kName) == nullptr)
        RegisterCrossProbeTools(*manager);
    int code = 0;
    Eval(QStringLiteral("optimize -target ice40"), &code);
    ASSERT_EQ(code, 0);
    SendDesignChanged();
    TDalContentView* mapped = TDalContentView::FindByPath(QStringLiteral("/sx0/work/top/netlist"));
    ASSERT_NE(mapped, nullptr);
    TDalContentView* rtl = View(QStringLiteral("top"));
    ASSERT_NE(rtl, nullptr);

    // The port's source line made the RTL view: that is its counterpart.
    TDalMessage probe(QStringLiteral("HDL Text"), DalMsgSelectAtSource);
    probe.AddObject(mapped->FindPort(QStringLiteral("b"), false));
    ASSERT_EQ(Factory()->HandleMessage(probe), 0);
    ASSERT_FALSE(probe.GetObjects().IsEmpty());
    for (const TDalContentBase* object : probe.GetObjects()) {
        const QString path = object->GetPath(true);
        EXPECT_TRUE(path == rtl->GetPath(true) || path.startsWith(rtl->GetPath(true) + QLatin1Char('.')))
            << path.toStdString();
    }
    // The ground cell the mapping added comes from no source line.
    TDalContentInstance* ground = mapped->FindInstance(QStringLiteral("GND"), nullptr, false);
    ASSERT_NE(ground, nullptr);
    TDalMessage unmatched(QStringLiteral("HDL Text"), DalMsgSelectAtSource);
    unmatched.AddObject(ground);
    EXPECT_EQ(Factory()->HandleMessage(unmatched), 2);
    EXPECT_EQ(unmatched.GetObjects().GetSize(), 1);

    TDalMessage single(QStringLiteral("HDL Text"), DalMsgSelectAtSource);
    single.AddObject(View(QStringLiteral("sub"))->FindPort(QStringLiteral("clk"), false));
    EXPECT_EQ(Factory()->HandleMessage(single), 1);
    EXPECT_TRUE(single.GetObjects().IsEmpty());
}

// After the start-up commands the frame has every schematic shown anew: an
// invalid one comes back valid.
TEST_F(SchematicRequestsTest, TheStartupRefreshReloadsEverySchematic) {
    TNLViewDoc* document = DocumentOf(Show(top, QString()));
    ASSERT_NE(document, nullptr);
    MakeInvalid();
    ASSERT_TRUE(document->GetSchematicControl()->IsGreyMode());
    EXPECT_EQ(SendHvrMessage(frame, hvr_msg::kRefreshSchematics, 0, 0), 1);
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(document->GetSchematicControl()->IsGreyMode());
    EXPECT_EQ(document->GetControlContent()->GetPath(true), top->GetPath(true));
}

// An invalid schematic is out of date, not unsaved: closing it asks nothing.
TEST_F(SchematicRequestsTest, ClosingAnInvalidSchematicAsksNothing) {
    TNLViewDoc* document = DocumentOf(Show(top, QString()));
    ASSERT_NE(document, nullptr);
    MakeInvalid();
    const QPointer<QObject> closing(document);
    document->GetSchematicView()->GetParentFrame()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reporter->Texts().isEmpty()) << reporter->Texts().join(' ').toStdString();
    EXPECT_TRUE(closing.isNull());
}

// "Show Commands" echoes every widget command, whole lines and words alike,
// in the transcript while it is on.
TEST_F(SchematicRequestsTest, ShowCommandsEchoesTheWidgetCommands) {
    TNLViewCtrl control;
    int status = 0;
    Eval(QStringLiteral("set sch_showcommands TRUE"));
    control.commandline(&status, QStringLiteral("module list"));
    control.command(&status, QStringLiteral("zoom"), QStringLiteral("+1"));
    Eval(QStringLiteral("set sch_showcommands FALSE"));
    control.commandline(&status, QStringLiteral("npages"));
    QStringList echoes = Transcript().filter(QStringLiteral("Schview: "));
    EXPECT_EQ(echoes, (QStringList{"Schview: module list", "Schview: zoom +1"}));
}

// A load reads "Show Commands" once and echoes every command it sends: the
// module it makes and the objects it loads into it.
TEST_F(SchematicRequestsTest, ShowCommandsEchoesTheCommandsOfALoad) {
    Eval(QStringLiteral("set sch_showcommands TRUE"));
    ASSERT_NE(DocumentOf(Show(top, QString())), nullptr);
    Eval(QStringLiteral("set sch_showcommands FALSE"));
    const QStringList echoes = Transcript().filter(QStringLiteral("Schview: "));
    EXPECT_FALSE(echoes.filter(QRegularExpression(QStringLiteral("^Schview: module new "))).isEmpty())
        << echoes.join(u'\n').toStdString();
    EXPECT_FALSE(echoes.filter(QRegularExpression(QStringLiteral("^Schview: load "))).isEmpty())
        << echoes.join(u'\n').toStdString();
}

// Each settings change draws the schematic again as far as it must: the
// sheet re-splits, the placement re-places the page, the grouping reloads.
TEST_F(SchematicRequestsTest, EachSettingsChangeRedrawsAsMuchAsItMust) {
    TNLViewDoc* document = DocumentOf(Show(top, QString()));
    ASSERT_NE(document, nullptr);
    TNLViewView* view = document->GetSchematicView();
    TSchViewOpts* settings = view->GetControl()->GetSettingsSource();
    ASSERT_NE(settings, nullptr);
    struct Case {
        const char* name;
        std::function<void(TSchViewOpts&)> change;
        QString first;
    };
    const Case cases[] = {
        {"latch depth", [](TSchViewOpts& o) { o.SetLatchFeedbackDepth(o.GetLatchFeedbackDepth() + 1); },
         "regenerate -curpage"},
        {"pin permutation and sheet height",
         [](TSchViewOpts& o) {
             o.SetPinPermute(!o.GetPinPermute());
             o.SetSheetHeight(o.GetSheetHeight() + 1);
         },
         "regenerate -resplit"},
        {"grouping", [](TSchViewOpts& o) { o.SetAutoGroupBusedInstances(!o.GetAutoGroupBusedInstances()); },
         "clear"},
    };
    const TSchViewOpts saved(*settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString log =
            QDir::current().absoluteFilePath(QString::fromLatin1(c.name) + QStringLiteral(".log"));
        QFile::remove(log);
        settings->SetLogFile(log.toUtf8().constData());
        view->OnCmdMsg(TNLViewView::kApplySettings, nullptr);
        c.change(*settings);
        view->OnCmdMsg(TNLViewView::kApplySettings, nullptr);
        settings->SetLogFile("");
        view->OnCmdMsg(TNLViewView::kApplySettings, nullptr);
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_EQ(QString::fromUtf8(file.readLine()).trimmed(), c.first);
    }
    *settings = saved;
}

} // namespace
