/*
 * Drives the real main window the way a user would, so that scenario tests can judge what the
 * schematic shows. A test first brings the demo design in, either through the flow page or by
 * engine commands, then triggers a frame command and takes the active schematic view. Symbols are
 * found by name on the current sheet, and their centres in pixels are where the mouse events go.
 * The environment is changed for the whole suite and put back at its end, while the start of the
 * transcript is marked anew for each test.
 */
#include "NewUserFixture.h"

#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TSECReportEdit.h"
#include "flow/base/FlowIds.h"
#include "flow/pages/TActiveReview.h"
#include "options/TOptions.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewFactory.h"
#include "schematic/TNLViewView.h"
#include "schematic/settings/TSchSettingsPages.h"
#include "widgets/schematic/layout/Drawing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// The schematic windows' size while a test looks at them.
constexpr QSize kWindowSize(960, 720);

// Kept outside the class functions because the suite's setup and teardown run without a test
// object; one fills these and the other reads them.
QByteArray g_savedRoot;
QByteArray g_savedDebug;

} // namespace

// The machine-wide settings may name another checkout's install root; the
// store's debug switch lets the environment's root win for this program.
void NewUserTest::SetUpTestSuite() {
    // The old values are read before they are overwritten, and the new ones are in force before
    // the base suite starts. The viewer and the settings pages are installed ahead of it too.
    g_savedRoot = qgetenv("QUASMIR");
    g_savedDebug = qgetenv("QUASMIR_DEBUG");
    qputenv("QUASMIR", HALVARO_INSTALL_ROOT);
    qputenv("QUASMIR_DEBUG", "1");
    InstallSchematicViewer();
    TSchSettingsPages::Install();
    Grade3FlowTest::SetUpTestSuite();
}

void NewUserTest::TearDownTestSuite() {
    // The base suite ends while the test's install root is still set; only then do the old values
    // return.
    Grade3FlowTest::TearDownTestSuite();
    qputenv("QUASMIR", g_savedRoot);
    qputenv("QUASMIR_DEBUG", g_savedDebug);
}

void NewUserTest::SetUp() {
    Grade3FlowTest::SetUp();
    // A fatal failure in the base SetUp leaves only that function, so it has to be asked for here
    // before the main window is used.
    ASSERT_FALSE(HasFatalFailure());
    GetMainWin()->resize(1280, 1024);
    GetMainWin()->show();
    // Lines already in the transcript are counted last. With 12 of them, NewTranscriptLines starts
    // at the thirteenth.
    m_firstLine = TranscriptLines().size();
}

void NewUserTest::TearDown() {
    // The list is a copy, so windows may close while it is walked.
    for (QMdiSubWindow* window : GetMainWin()->GetMdiArea()->subWindowList())
        window->close();
    // Closed windows may be waiting for deferred deletion, which needs an event loop. Sending
    // those events now removes them before the base fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Grade3FlowTest::TearDown();
}

// The steps follow the user's path: technology and files first, then part, output file and run. A
// failed assertion leaves only this function, so a caller that goes on has to look for a fatal
// failure itself.
void NewUserTest::RunDemoFlowForIce40Hx8k(bool placeAndRoute) {
    ChooseTechnology("Lattice", "iCE40");
    for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        AddDemoFile(file);
    TActiveReview* page = bar->GetQuickSetupPage();
    ASSERT_NE(page, nullptr);
    page->OnSetActive();
    QComboBox* parts = page->GetPartCombo();
    const int hx8k = parts->findText(QStringLiteral("iCE40HX8K"));
    ASSERT_GE(hx8k, 0);
    parts->setCurrentIndex(hx8k);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is emitted by hand.
    emit parts->activated(hx8k);
    Options().SetOutputFile(QDir::current().absoluteFilePath(QStringLiteral("demo_top.edf")), true);
    page->UpdateData(false);
    if (placeAndRoute) {
        // The box is found by its visible label. A click toggles, so a box that is already checked
        // must be left alone.
        for (QCheckBox* check : page->findChildren<QCheckBox*>())
            if (check->text() == QStringLiteral("Run Integrated Place and Route") && !check->isChecked())
                check->click();
    }
    QPushButton* runFlow = page->GetButton(flow_id::kRunFlow);
    ASSERT_NE(runFlow, nullptr);
    // The buttons are brought up to date with the choices made above before the run button's state
    // is checked.
    page->UpdateFlowButtons();
    ASSERT_TRUE(runFlow->isEnabled());
    runFlow->click();
    // Read directly after the click, so the run has to be complete when click() returns.
    const QStringList lines = NewTranscriptLines();
    ASSERT_TRUE(lines.contains(QStringLiteral("Info: Finished Synthesis run")))
        << lines.join('\n').toStdString();
    if (placeAndRoute) {
        ASSERT_TRUE(QFile::exists(QStringLiteral("demo_top.bin"))) << lines.join('\n').toStdString();
    }
}

// The shorter way to a mapped design: the engine is given the commands and the flow page is not
// touched. Each %1 in a command is replaced by the folder, which therefore ends in a slash.
void NewUserTest::MapDemoFor(const QString& library) {
    const QString demo = QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/");
    const QStringList commands = {
        QStringLiteral("read -format VHDL -dont_elaborate { %1traffic.vhd %1blink.vhd }").arg(demo),
        QStringLiteral("read -format Verilog -design demo_top { %1fifo.v %1demo_top.v }").arg(demo),
        QStringLiteral("optimize -target %1").arg(library)};
    for (const QString& command : commands)
        ASSERT_TRUE(ExecuteCommand(command, false)) << command.toStdString();
}

void NewUserTest::ClickFrameCommand(int id) {
    THVRMainWin* frame = GetMainWin();
    // The enabled state is refreshed first, because triggering a disabled action does nothing and
    // the test would go on without the command.
    frame->UpdateCommandUi();
    QAction* action = frame->GetAction(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << action->text().toStdString() << ": "
                                     << action->statusTip().toStdString();
    action->trigger();
    QApplication::processEvents();
}

TNLViewView* NewUserTest::ActiveSchematicView() {
    QMdiArea* area = GetMainWin()->GetMdiArea();
    // There is no active subwindow while the main window itself lacks activation; the current one
    // still names the window the user would be in.
    QMdiSubWindow* window = area->activeSubWindow() ? area->activeSubWindow() : area->currentSubWindow();
    auto* frame = dynamic_cast<TMdiChildFrame*>(window);
    TNLViewView* view = frame ? dynamic_cast<TNLViewView*>(frame->GetActiveView()) : nullptr;
    if (view == nullptr)
        return nullptr;
    // The window at a size of its own, so what the user sees does not depend
    // on the frame's.
    if (frame->size() != kWindowSize) {
        // A maximised window has to return to its normal state before it can take a size. The
        // events are handled before the zoom, so the drawing is fitted to the new size. Later
        // calls find the size right and leave the zoom the test has chosen.
        frame->showNormal();
        frame->resize(kWindowSize);
        QApplication::processEvents();
        view->OnCmdMsg(TNLViewView::kZoomFit, nullptr);
    }
    return view;
}

QStringList NewUserTest::NewTranscriptLines() const {
    return TranscriptLines().mid(m_firstLine);
}

QImage NewUserTest::Screenshot(TNLViewView* view, const QString& name) {
    QApplication::processEvents();
    // A fixed pixel format lets tests read colours without regard to the platform's own. The
    // picture is also saved by name, replacing an earlier one.
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(QStringLiteral(HALVARO_BINARY_DIR "/review"));
    image.save(QStringLiteral(HALVARO_BINARY_DIR "/review/%1.png").arg(name));
    return image;
}

// The first click is sent in full before the double click, so the widget goes through its
// single-click handling as well, with the same modifiers throughout.
void NewUserTest::DoubleClick(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers) {
    QTest::mouseMove(widget, at);
    QTest::mousePress(widget, Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, at);
    QTest::mousePress(widget, Qt::LeftButton, modifiers, at);
    QTest::mouseDClick(widget, Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, at);
}

namespace {

// The kind is tested before the name because ref is an index into the list of that kind; an
// instance's ref would point at the wrong entry among the ports. Symbols with a scope of 0 or more
// are passed over. The result points into the sheet and is good only while that sheet stays as it
// is.
const schematic::DrawnSymbol* FindSymbol(TNLViewCtrl* control, schematic::NodeKind kind,
                                         const std::function<QString(int)>& nameOf, const QString& name) {
    const schematic::Sheet* sheet = control->Scene().CurrentSheet();
    if (sheet == nullptr)
        return nullptr;
    for (const schematic::DrawnSymbol& symbol : sheet->symbols)
        if (symbol.kind == kind && symbol.scope < 0 && nameOf(symbol.ref) == name)
            return &symbol;
    return nullptr;
}

} // namespace

const schematic::DrawnSymbol* NewUserTest::FindInstance(TNLViewCtrl* control, const QString& name) {
    const schematic::Module* module = control->Scene().CurrentModule();
    if (module == nullptr)
        return nullptr;
    return FindSymbol(
        control, schematic::NodeKind::Instance, [module](int ref) { return module->Instances()[ref].id; },
        name);
}

// Ports are matched by name where instances are matched by id. Without a module the result is
// null, as it is when the current sheet lacks the symbol.
const schematic::DrawnSymbol* NewUserTest::FindPort(TNLViewCtrl* control, const QString& name) {
    const schematic::Module* module = control->Scene().CurrentModule();
    if (module == nullptr)
        return nullptr;
    return FindSymbol(
        control, schematic::NodeKind::Port, [module](int ref) { return module->Ports()[ref].name; }, name);
}

// Depends on the zoom and position of the moment, so the point has to be asked for again after
// either changes.
QPoint NewUserTest::CentreOf(TNLViewCtrl* control, const schematic::DrawnSymbol& symbol) {
    return control->Scene().View().ToPixels(QRectF(symbol.body).center()).toPoint();
}

namespace {

// A text of each live instance of the shown module, the empty ones left out.
QStringList InstanceTexts(TNLViewCtrl* control,
                          const std::function<QString(const schematic::Module&, int)>& text) {
    QStringList texts;
    const schematic::Module* module = control->Scene().CurrentModule();
    // Removed instances keep their place in the list, so the index stays right for the others, and
    // the callback is not called for them. Without a module the list is empty.
    for (int i = 0; module != nullptr && i < module->Instances().size(); ++i)
        if (const QString shown = module->Instances()[i].removed ? QString() : text(*module, i);
            !shown.isEmpty())
            texts << shown;
    return texts;
}

} // namespace

// One entry for each instance, so a cell used three times appears three times.
QStringList NewUserTest::InstanceCells(TNLViewCtrl* control) {
    return InstanceTexts(control,
                         [](const schematic::Module& module, int i) { return module.SymbolOf(i).cell; });
}

// An instance with an Ext symbol gives an empty text and so drops out; the rest read like
// "u1:gate2", the id before the cell.
QStringList NewUserTest::BoxDrawnInstances(TNLViewCtrl* control) {
    return InstanceTexts(control, [](const schematic::Module& module, int i) {
        return module.SymbolOf(i).type == schematic::SymbolType::Ext
                   ? QString()
                   : module.Instances()[i].id + QLatin1Char(':') + module.SymbolOf(i).cell;
    });
}
