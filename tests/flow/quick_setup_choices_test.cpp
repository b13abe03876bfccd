// What a designer picks on Quick Setup stays picked: the device follows the
// part by the same rule as on Technology Settings, a device chosen in the
// lists or on Technology Settings survives runs and the switch between the
// modes, a refused output file is reported once per press, and the file
// list has its own menu.

#include "app/gui_util/TRecordingFileChooser.h"
#include "app/mainwin/THVRMainWin.h"
#include "common/test_environment.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowIds.h"
#include "flow/pages/TActiveReview.h"
#include "flow/pages/TDeviceSettings.h"
#include "flow_test_helpers.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TFileDragListBox.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TLookUpOption.h"
#include "options/TOptions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

namespace {

constexpr int kOutputEdit = 1010;

class QuickSetupChoicesTest : public Grade3FlowTest {
protected:
    void SetUp() override {
        Grade3FlowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        page = bar->GetQuickSetupPage();
        ASSERT_NE(page, nullptr);
    }

    void AddDemoFiles() {
        for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
            AddDemoFile(file);
    }
    // The user picks the technology in the page's tree.
    void PickTechnology(const char* manufacturer, const char* family) {
        page->OnSetActive();
        TDeviceSettingsCtrl::SelectTechnology(page->GetTechnologyTree(), QLatin1String(manufacturer),
                                              QLatin1String(family));
    }
    // The user chooses an entry of a device list.
    static void Choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QString Shown() const {
        return page->GetPartCombo()->currentText() + QLatin1Char('/') +
               page->GetPackageCombo()->currentText() + QLatin1Char('/') +
               page->GetSpeedCombo()->currentText();
    }
    QString Held() {
        TDeviceOptions& device = Options().GetDeviceOptions();
        return device.LookUp(TDeviceOptions::kPart).GetText() + QLatin1Char('/') +
               device.LookUp(TDeviceOptions::kPackage).GetText() + QLatin1Char('/') +
               device.LookUp(TDeviceOptions::kSpeed).GetText();
    }
    void PressRunFlow() {
        QPushButton* runFlow = page->GetButton(flow_id::kRunFlow);
        ASSERT_NE(runFlow, nullptr);
        page->UpdateFlowButtons();
        ASSERT_TRUE(runFlow->isEnabled());
        runFlow->click();
    }

    TActiveReview* page = nullptr;
};

struct PartCase {
    const char* part;
    const char* package;
};

} // namespace

// iCE40 has no speed grades: a chosen part still brings its package, the same
// one on Quick Setup and on Technology Settings.
TEST_F(QuickSetupChoicesTest, APartWithoutSpeedGradesBringsItsPackageOnBothPages) {
    const PartCase cases[] = {
        {"iCE40UP5K", "SG48"}, {"iCE40HX1K", "TQ144"}, {"iCE40LP384", "QN32"}, {"iCE40HX8K", "CT256"}};
    PickTechnology("Lattice", "iCE40");
    ASSERT_EQ(page->GetSpeedCombo()->count(), 0);
    for (const PartCase& c : cases) {
        Choose(page->GetPartCombo(), QLatin1String(c.part));
        EXPECT_EQ(page->GetPackageCombo()->currentText(), c.package) << "Quick Setup, " << c.part;
        EXPECT_EQ(Options().GetDeviceOptions().LookUp(TDeviceOptions::kPackage).GetText(), c.package);
    }
    bar->ShowMode(true);
    TDeviceSettings* settings = bar->GetTechnologySettingsPage();
    settings->ActivatePage();
    for (const PartCase& c : cases) {
        Choose(settings->GetPartCombo(), QLatin1String(c.part));
        EXPECT_EQ(settings->GetPackageCombo()->currentText(), c.package) << "Technology Settings, " << c.part;
    }
}

// The device picked in the lists is what the page shows and the engine gets
// after a run, and on the run after it (two real runs of the flow).
TEST_F(QuickSetupChoicesTest, ADevicePickedInTheListsStaysAfterARun) {
    AddDemoFiles();
    PickTechnology("Xilinx", "CoolRunner-II");
    Choose(page->GetPartCombo(), QStringLiteral("XC2C64A"));
    Choose(page->GetSpeedCombo(), QStringLiteral("-7"));
    Choose(page->GetPackageCombo(), QStringLiteral("VQ44"));
    ASSERT_EQ(Shown(), "XC2C64A/VQ44/-7");
    const QString held = Held();
    PressRunFlow();
    ASSERT_TRUE(TranscriptLines().contains(QStringLiteral("Info: Finished Synthesis run")))
        << TranscriptLines().join('\n').toStdString();
    EXPECT_EQ(Shown(), "XC2C64A/VQ44/-7");
    EXPECT_EQ(Held(), held);
    PressRunFlow();
    EXPECT_EQ(Eval(QStringLiteral("set part")), "XC2C64A") << "the second run";
    EXPECT_EQ(Eval(QStringLiteral("set package")), "VQ44");
    EXPECT_EQ(Shown(), "XC2C64A/VQ44/-7");
}

// A device chosen on Technology Settings is kept when the bar goes back to
// Quick Setup; picking the technology again in the tree brings its defaults.
TEST_F(QuickSetupChoicesTest, TheSwitchBackToQuickSetupKeepsTheTechnologySettingsDevice) {
    PickTechnology("Xilinx", "CoolRunner-II");
    ASSERT_EQ(Shown(), "XC2C256/TQ144/-7") << "the technology's defaults";
    bar->ShowMode(true);
    TDeviceSettings* settings = bar->GetTechnologySettingsPage();
    settings->ActivatePage();
    Choose(settings->GetPartCombo(), QStringLiteral("XC2C32A"));
    const QString held = Held();
    ASSERT_TRUE(held.startsWith(QStringLiteral("XC2C32A/VQ44/"))) << held.toStdString();
    bar->ShowMode(false);
    ASSERT_EQ(bar->GetActivePage(), page);
    EXPECT_EQ(Shown(), "XC2C32A/VQ44/-4");
    EXPECT_EQ(Held(), held);

    PickTechnology("Lattice", "iCE40");
    PickTechnology("Xilinx", "CoolRunner-II");
    EXPECT_EQ(Shown(), "XC2C256/TQ144/-7") << "a technology picked anew starts from its defaults";
}

// An output file typed over an input file is refused with one message for
// one press of Run Flow (the press runs the flow).
TEST_F(QuickSetupChoicesTest, AnOutputFileOverAnInputFileIsRefusedOncePerPress) {
    AddDemoFiles();
    PickTechnology("Lattice", "iCE40");
    auto* output = qobject_cast<QLineEdit*>(page->GetControl(kOutputEdit));
    ASSERT_NE(output, nullptr);
    const QString input = QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/fifo.v");
    const auto type = [output, &input] {
        output->setText(input);
        emit output->textEdited(input);
    };
    type();
    const auto refusals = [this] {
        return reporter->Texts()
            .filter(QStringLiteral("Can not set output file to an input file: fifo.v"))
            .size();
    };
    PressRunFlow();
    EXPECT_EQ(refusals(), 1) << reporter->Texts().join('\n').toStdString();
    type();
    PressRunFlow();
    EXPECT_EQ(refusals(), 2) << "the next press tells it again";
    EXPECT_NE(Options().GetOutputFile(), input);
}

// Right-click over the file list: "&Add Input File" and, over a file, the
// file's own commands, then the bar's entries.
TEST_F(QuickSetupChoicesTest, TheFileListHasItsOwnMenu) {
    AddDemoFiles();
    page->OnSetActive();
    TFileListBox* list = page->GetFileList();
    ASSERT_EQ(list->GetCount(), 4);
    QListWidget* entries = list->GetList();
    const QPoint onFile =
        entries->viewport()->mapToGlobal(entries->visualItemRect(entries->item(2)).center());
    QMenu menu;
    page->AddFileMenuItems(&menu, onFile);
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), "&Add Input File");
    EXPECT_GT(texts.size(), 3) << "the file's commands: " << texts.join('|').toStdString();
    EXPECT_FALSE(
        texts.filter(QRegularExpression(QStringLiteral("Remove"), QRegularExpression::CaseInsensitiveOption))
            .isEmpty())
        << texts.join('|').toStdString();

    TRecordingFileChooser chooser;
    chooser.QueueAnswer({QDir::current().absoluteFilePath(QStringLiteral("extra.v"))});
    menu.actions().first()->trigger();
    EXPECT_EQ(chooser.Requests().size(), 1) << "Add Input File opens the file dialog";

    QMenu outside;
    page->AddFileMenuItems(&outside, page->mapToGlobal(QPoint(1, 1)));
    EXPECT_TRUE(outside.isEmpty()) << "nothing of the list outside it";

    // A file command of the menu reaches the list.
    list->GetList()->SelectItem(0);
    EXPECT_TRUE(page->OnCommand(flow_id::kRemoveFile));
    EXPECT_EQ(Lists().GetInputFiles().size(), 3);
    EXPECT_TRUE(page->IsPageModified());
}

// Back from the advanced tabs the page is laid out for Quick Setup: its
// button row spans its controls, not a narrower frame inside a wider page;
// the device lists keep their width through a run.
TEST_F(QuickSetupChoicesTest, BackFromTheAdvancedTabsThePageIsLaidOutForQuickSetup) {
    GetMainWin()->show();
    AddDemoFiles();
    PickTechnology("Lattice", "iCE40");
    QCoreApplication::processEvents();
    const auto rightEdge = [this](QWidget* widget) {
        return widget->mapTo(page, QPoint(widget->width(), 0)).x();
    };
    const int listWidth = page->GetPartCombo()->width();
    bar->ShowMode(true);
    QCoreApplication::processEvents();
    bar->ShowMode(false);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->GetActivePage(), page);
    QPushButton* help = page->GetButton(flow_id::kHelp);
    EXPECT_LT(std::abs(rightEdge(page->GetFileList()) - rightEdge(help)), 30)
        << "file list ends at " << rightEdge(page->GetFileList()) << ", the button row at "
        << rightEdge(help);
    PressRunFlow();
    ASSERT_TRUE(TranscriptLines().contains(QStringLiteral("Info: Finished Synthesis run")));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetPartCombo()->width(), listWidth);
    EXPECT_EQ(page->GetPackageCombo()->width(), listWidth);
}

// A start-up script's technology and output file are what Quick Setup shows
// once the program is up, whichever mode the bar started in.
TEST_F(QuickSetupChoicesTest, AStartupScriptsChoicesShowOnThePages) {
    const QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("startup choices"));
    const QString output = folder + QStringLiteral("/top.edf");
    const QString script = folder + QStringLiteral("/choose.tcl");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("load_library ice40\nset output_file {" + output + "}\n").toUtf8());
    file.close();
    for (const bool advanced : {false, true}) {
        bar->ShowMode(advanced);
        Close();
        ASSERT_TRUE(StartWith({QStringLiteral("-script"), script}));
        auto* started = dynamic_cast<TGrade3FlowBar*>(GetMainWin()->GetFlowBar());
        ASSERT_NE(started, nullptr);
        if (advanced)
            started->ShowMode(false);
        TActiveReview* quick = started->GetQuickSetupPage();
        auto* shownOutput = qobject_cast<QLineEdit*>(quick->GetControl(kOutputEdit));
        ASSERT_NE(shownOutput, nullptr);
        EXPECT_EQ(shownOutput->text(), output) << (advanced ? "advanced" : "quick setup");
        EXPECT_TRUE(quick->GetPartCombo()->currentText().startsWith(QLatin1String("iCE40")))
            << quick->GetPartCombo()->currentText().toStdString();
        bar = started;
    }
}
