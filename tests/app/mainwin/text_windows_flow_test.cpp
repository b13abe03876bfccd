#include "app/docview/CMdiClient.h"
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/THVREditView.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TSECEdit.h"
#include "text_windows.h"

#include <QDir>
#include <Qsci/qscilexerverilog.h>
#include <Qsci/qscilexervhdl.h>

namespace {

constexpr int kBrokenLine = 18;

// A designer's session with the demo design: open, edit and save sources,
// read a broken one from the console, follow the transcript to the error,
// fix it and read it again.
class TextWindowsFlowTest : public TextWindowsTest {
protected:
    void SetUp() override {
        TextWindowsTest::SetUp();
        for (const char* name : {"traffic.vhd", "fifo.v"})
            QFile::copy(QStringLiteral(HALVARO_INSTALL_ROOT "/demo/") + QLatin1String(name),
                        folder + u'/' + QLatin1String(name));
        Frame()->ClearAllFileMessages();
        Frame()->resize(1100, 800);
    }
    THVREditView* ActiveEditor() {
        auto* frame = dynamic_cast<TMdiChildFrame*>(Frame()->GetMdiClient()->activeSubWindow());
        return frame ? dynamic_cast<THVREditView*>(frame->GetActiveView()) : nullptr;
    }
    // Replaces one line of a source file on disk.
    void SetLine(const QString& path, int line, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        lines[line - 1] = text;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n'));
    }
    int TranscriptLineWith(const QString& text) {
        const TSECEdit* model = Doc()->GetReportView()->GetModel();
        for (int line = model->GetLineCount() - 1; line >= 0; --line)
            if (model->GetLineText(line).contains(text))
                return line;
        return -1;
    }

    TRecordingFileChooser chooser;
};

TEST_F(TextWindowsFlowTest, OpenEditSaveAsReadFollowTheErrorAndFixIt) {
    // File > Open of a VHDL source gives the editor with the VHDL colouring;
    // the working directory stays.
    const QString directory = QDir::currentPath();
    chooser.QueueAnswer({folder + "/traffic.vhd"});
    ASSERT_TRUE(Frame()->GetCommandRouter().RouteCommand(std_cmd::kFileOpen));
    EXPECT_EQ(QDir::currentPath(), directory);
    THVREditView* traffic = ActiveEditor();
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(traffic->GetModel()->GetLanguageName(), "VHDL Files");
    EXPECT_NE(dynamic_cast<QsciLexerVHDL*>(traffic->lexer()), nullptr);

    // An edit shows in the caption; Save As a Verilog name switches the colouring.
    TMdiChildFrame* frame = traffic->GetParentFrame();
    traffic->insertAt("-- checked\n", 0, 0);
    EXPECT_EQ(frame->windowTitle(), "traffic.vhd (Modified)");
    chooser.QueueAnswer({folder + "/traffic_copy.v"});
    ASSERT_TRUE(Frame()->GetCommandRouter().RouteCommand(std_cmd::kFileSaveAs));
    EXPECT_EQ(frame->windowTitle(), "traffic_copy.v");
    EXPECT_EQ(traffic->GetModel()->GetLanguageName(), "Verilog Files");
    EXPECT_NE(dynamic_cast<QsciLexerVerilog*>(traffic->lexer()), nullptr);
    EXPECT_TRUE(QFile::exists(folder + "/traffic_copy.v"));

    // A broken source, open in its editor, read from the console.
    const QString fifo = folder + "/fifo.v";
    SetLine(fifo, kBrokenLine, "    assign empty = wr_ptr == ;");
    chooser.QueueAnswer({fifo});
    ASSERT_TRUE(Frame()->GetCommandRouter().RouteCommand(std_cmd::kFileOpen));
    THVREditView* editor = ActiveEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetDocument()->GetPathName(), fifo);
    TypeLine("read -format Verilog {" + fifo + "}");
    const QString where = QStringLiteral("\", line %1:").arg(kBrokenLine);
    const int errorLine = TranscriptLineWith(where);
    ASSERT_GE(errorLine, 0) << Lines().join('\n').toStdString();
    EXPECT_TRUE(editor->GetModel()->GetLineMarkers(kBrokenLine - 1) & (1u << kMarkerError))
        << "the open editor gets the red dot";
    const QString tip = editor->GetLineTooltip(kBrokenLine - 1);
    EXPECT_TRUE(tip.startsWith("Error")) << tip.toStdString();

    // Double-clicking the transcript's line selects that line in the editor.
    THVRReportView* transcript = Doc()->GetReportView();
    Frame()->ShowReportWindow();
    editor->setCursorPosition(0, 0);
    DoubleClick(transcript, PointOfLine(transcript, errorLine, 3));
    EXPECT_EQ(ActiveEditor(), editor);
    EXPECT_EQ(editor->selectedText(), "    assign empty = wr_ptr == ;\n");

    for (QMdiSubWindow* window : Frame()->GetMdiClient()->subWindowList())
        window->showNormal();
    Frame()->GetCommandRouter().RouteCommand(std_cmd::kWindowTileHorz);
    const QImage screenshot = Frame()->grab().toImage();
    EXPECT_TRUE(screenshot.save(QStringLiteral(HALVARO_BINARY_DIR "/text_windows.png")));

    // Fixed and read again: the dot goes.
    SetLine(fifo, kBrokenLine, "    assign empty = wr_ptr == rd_ptr;");
    TypeLine("read -format Verilog {" + fifo + "}");
    EXPECT_EQ(editor->GetModel()->GetLineMarkers(kBrokenLine - 1), 0u) << Lines().join('\n').toStdString();
    EXPECT_EQ(editor->GetLineTooltip(kBrokenLine - 1), "");
}

} // namespace
