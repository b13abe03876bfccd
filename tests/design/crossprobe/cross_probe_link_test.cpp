// The outside cross-probe tools as a designer meets them: a probe tool on
// this machine connected over the engine's link follows traces and sends
// objects back; the design-entry tool's link program is started with the
// source lines when the engine has no command for it.

#include "HdlTextFixture.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TclValueText.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TCrossProbeLink.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TGuiHdlTextInfo.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentView.h"
#include "design/crossprobe/CrossProbeCommands.h"
#include "design/crossprobe/TGuiCorbelFactory.h"
#include "design/crossprobe/TGuiCorbelTool.h"
#include "design/crossprobe/TQuilletFactory.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <tcl.h>

namespace {

// The elements of a Tcl list as Tcl reads them.
QStringList TclElements(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    int count = 0;
    const char** elements = nullptr;
    // Text that Tcl cannot split becomes a single marker element, so a comparison in a test fails
    // with a readable value.
    if (Tcl_SplitList(nullptr, bytes.constData(), &count, &elements) != TCL_OK)
        return {QStringLiteral("<not a list>")};
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::fromUtf8(elements[i]);
    // Tcl puts the pointer array and the strings into one block, so this single call releases
    // both. The elements must be copied out before it.
    Tcl_Free(reinterpret_cast<char*>(elements));
    return out;
}

// A probe tool on this machine: it accepts the link and reads its lines.
class TestPeer {
public:
    // Port 0 lets the system choose a free port, so tests do not collide on a fixed number; Port()
    // tells which one it was.
    TestPeer() { server.listen(QHostAddress::LocalHost, 0); }
    quint16 Port() const { return server.serverPort(); }

    // The next line the link sent, empty after five seconds.
    QString ReadLine() {
        QElapsedTimer waited;
        waited.start();
        // The link and this peer share one thread, so the loop has to poll and let events run
        // between looks. The connection is accepted here too, on the first call that finds one
        // pending. An empty answer can mean the time ran out or that the link sent an empty line.
        while (waited.elapsed() < 5000) {
            if (socket == nullptr && server.hasPendingConnections())
                socket = server.nextPendingConnection();
            // Waiting for a complete line keeps a half-received one in the socket's buffer; the
            // line end is then cut off.
            if (socket != nullptr && socket->canReadLine())
                return QString::fromUtf8(socket->readLine()).chopped(1);
            QTest::qWait(10);
        }
        return QString();
    }
    // Needs an earlier ReadLine that accepted the connection, since the socket is null until then.
    // The line end is added here, so callers pass the bare request.
    void Send(const QByteArray& line) {
        socket->write(line + '\n');
        socket->flush();
    }

    QTcpServer server;
    // Owned by the server, which deletes it along with itself.
    QTcpSocket* socket = nullptr;
};

class CrossProbeLinkTest : public HdlTextTest {
protected:
    TCrossProbeLink* Link() const { return TCrossProbeLink::Current(); }
    QString ConnectText() const {
        QAction* action = frame->GetAction(frame_cmd::kConnectExternalTool);
        // The menu text depends on the link's state, so it is refreshed before it is read.
        frame->UpdateCommandUi();
        return action != nullptr ? action->text() : QString();
    }
    // Lets the event loop run until the condition holds (five seconds at most).
    static bool WaitFor(const std::function<bool()>& condition) {
        QElapsedTimer waited;
        waited.start();
        // The condition is evaluated again on each round and once more for the result, so it may
        // do work of its own, such as delivering messages, but must bear being repeated.
        while (!condition() && waited.elapsed() < 5000)
            QTest::qWait(10);
        return condition();
    }
    // Hands the message straight to the named factory instead of sending it round the manager, so
    // the result is that factory's own answer; the tests here expect 0 when it took the contents.
    static int SendToFactory(const QString& factory, int kind, const QList<TDalContentBase*>& contents) {
        TDalMessage message(QStringLiteral("Test::probe"), kind);
        for (TDalContentBase* content : contents)
            message.AddObject(content);
        message.SetToFactories(true);
        return GetDalManager()->FindFactory(factory)->ReceiveMessage(message);
    }
};

} // namespace

// The Part's forms for plain texts; anything else still reaches the tool as
// the very text, however it is quoted.
TEST(CrossProbeCommands, PlainTextsKeepTheirFormAndOthersTravelAsData) {
    // No messages still give a word, an empty quoted one, so the command keeps its number of
    // arguments.
    EXPECT_EQ(FileMessagesWord({}), QStringLiteral("\"\""));
    EXPECT_EQ(FileMessagesWord({"Error: x", "Warning: y"}),
              QStringLiteral("{ \"Error: x\" \"Warning: y\"  }"));
    // Backslashes in a path come out as forward slashes, because Tcl would read "\t" in
    // "C:\w\top.v" as a tab.
    EXPECT_EQ(SourceLineCommand("quillet_from_halvaro_file", TGuiHdlTextInfo("C:\\w\\top.v", 12)),
              QStringLiteral("quillet_from_halvaro_file C:/w/top.v 12 \"\""));
    // A blank would split the path into two arguments, hence the quotes.
    EXPECT_EQ(SourceLineCommand("corbel_show_graphics", TGuiHdlTextInfo("/w/my top.v", 3)),
              QStringLiteral("corbel_show_graphics \"/w/my top.v\" 3 \"\""));
    // Each text holds something Tcl would act on: a command in brackets, a variable, quotes, an
    // unbalanced brace, a backslash or a line break.
    const QStringList messages{"net a[3] has no driver ($x)", "a \"quoted\" {brace", "back\\slash }",
                               "two\nlines"};
    const QStringList words =
        TclElements(QStringLiteral("quillet_from_halvaro_file x 1 ") + FileMessagesWord(messages));
    // The command name, "x", "1" and the messages as one word make four. Splitting that fourth
    // word again must give back the original texts, which proves that quoting held on both levels.
    ASSERT_EQ(words.size(), 4);
    EXPECT_EQ(TclElements(words[3]), messages);
    // Element 0 is the command and element 1 the path; its dollar signs, brackets and blank must
    // come through unchanged.
    EXPECT_EQ(TclElements(ObjectCommand("/sx0/work/top/rtl/$auto$alumacc.cc:485$12 [x]")).value(1),
              QStringLiteral("/sx0/work/top/rtl/$auto$alumacc.cc:485$12 [x]"));
}

TEST_F(CrossProbeLinkTest, TheProbeToolFollowsTracesAndSelectsWhatItSendsBack) {
    ReadDemo();
    ASSERT_NE(Link(), nullptr);
    Eval(QStringLiteral("set cross_probe_tool_name Quillet"));
    EXPECT_EQ(ConnectText(), QStringLiteral("Connect to Quillet"));
    TestPeer peer;
    // The address has to be set before the connect action runs, and the port is known only once
    // the peer listens.
    Eval(QStringLiteral("set comm_socket 127.0.0.1:%1").arg(peer.Port()));
    frame->GetAction(frame_cmd::kConnectExternalTool)->trigger();
    // Reading the greeting also accepts the connection and takes that line off the stream, so the
    // next ReadLine starts with the first trace.
    EXPECT_EQ(peer.ReadLine(), QStringLiteral("Connected to Halvaro"));
    EXPECT_TRUE(Link()->IsConnected());
    EXPECT_EQ(ConnectText(), QStringLiteral("Reconnect to Quillet"));

    // Source lines: one line per location, sent once, messages intact.
    TDalContentView* top = View("demo_top");
    TDalContentNet* pop = top->FindNet("pop", nullptr);
    // This net belongs to the view that u_fifo instantiates, so its source is fifo.v and the two
    // objects give locations in two files.
    TDalContentNet* wrPtr =
        top->FindInstance("u_fifo", nullptr, false)->GetDefiningView()->FindNet("wr_ptr[0]", nullptr);
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(wrPtr, nullptr);
    TCommandHost* host = GetCommandHost();
    const QString demoTop = DemoPath("demo_top.v");
    EXPECT_EQ(SendToFactory(TQuilletFactory::kName, DalMsgCrossProbeSourceQuillet, {pop, wrPtr}), 0);
    const QStringList first = TclElements(peer.ReadLine());
    const QStringList second = TclElements(peer.ReadLine());
    // A source line has four elements: the word "file", the path, the line number and the list of
    // messages.
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0], QStringLiteral("file"));
    EXPECT_EQ(first[1], demoTop);
    EXPECT_EQ(second.value(1), DemoPath("fifo.v"));
    // The message is attached to the line just reported for pop, so the next trace of the same net
    // has to carry it.
    host->AddFileMessage(demoTop, first[2].toInt(), QStringLiteral("net a[3] has no driver ($x)"));
    EXPECT_EQ(SendToFactory(TQuilletFactory::kName, DalMsgCrossProbeSourceQuillet, {pop}), 0);
    const QStringList again = TclElements(peer.ReadLine());
    // Element 3 is itself a Tcl list and is split a second time; brackets and the dollar sign must
    // survive both levels.
    EXPECT_EQ(TclElements(again.value(3)), QStringList{QStringLiteral("net a[3] has no driver ($x)")});

    // Objects by their design path.
    EXPECT_EQ(SendToFactory(TQuilletFactory::kName, DalMsgCrossProbeObjectsQuillet, {pop}), 0);
    EXPECT_EQ(TclElements(peer.ReadLine()), (QStringList{"object", pop->GetPath(false)}));

    // What the tool sends back: an object is selected in every tool, a line
    // that is no request runs nothing and is warned about once.
    auto* listener = new TSelectionListener;
    // The listener stands for the other tools: it is registered before the peer sends, so that it
    // hears the selection.
    ASSERT_TRUE(GetDalManager()->RegisterTool(listener, false));
    TDalContentInstance* fifo = top->FindInstance("u_fifo", nullptr, false);
    // The path is quoted as one Tcl value, so special characters in it cannot break the request
    // apart.
    peer.Send(QStringLiteral("object %1").arg(TclValueText(fifo->GetPath(false))).toUtf8());
    // Two steps have to happen in turn: the event loop brings in the socket's line, then Deliver
    // passes on the selection that follows from it. Both are therefore repeated until the name
    // turns up.
    EXPECT_TRUE(WaitFor([&] {
        Deliver();
        return listener->selected.contains(QStringLiteral("u_fifo"));
    }));
    // If the text in brackets were evaluated as Tcl, this file would appear.
    const QString marker = QDir::current().filePath(QStringLiteral("marker"));
    peer.Send(QByteArray("[exec touch ") + marker.toUtf8() + "]");
    EXPECT_TRUE(WaitFor([&] {
        return Transcript().filter(QStringLiteral("Warning: The cross-probe tool sent")).size() == 1;
    }));
    // Checked after the warning was seen, so the line has already been handled and a missing file
    // means it was not run.
    EXPECT_FALSE(QFileInfo::exists(marker));

    // The peer closes its end; the link learns of it through the event loop, so the state is
    // waited for and not read at once.
    peer.socket->close();
    EXPECT_TRUE(WaitFor([&] { return !Link()->IsConnected(); }));
    EXPECT_EQ(Transcript().filter(QStringLiteral("Info: The cross-probe tool closed the connection.")).size(),
              1);
    EXPECT_EQ(ConnectText(), QStringLiteral("Connect to Quillet"));
}

TEST_F(CrossProbeLinkTest, OnlyThisMachineIsReachedAndAMissingAddressIsNamed) {
    ASSERT_NE(Link(), nullptr);
    Eval(QStringLiteral("set comm_socket {}"));
    // Without an address the call fails and the transcript names the variable to set.
    EXPECT_FALSE(Link()->InitCrossProbeSocket());
    EXPECT_TRUE(Transcript().contains(QStringLiteral("Error: System variable comm_socket must be set")))
        << Transcript().join('\n').toStdString();
    Eval(QStringLiteral("set comm_socket example.com:5000"));
    // A host other than this machine is refused with its own message, and the link stays
    // unconnected.
    EXPECT_FALSE(Link()->InitCrossProbeSocket());
    EXPECT_FALSE(Link()->IsConnected());
    EXPECT_FALSE(Transcript().filter(QStringLiteral("connects only to this machine")).isEmpty())
        << Transcript().join('\n').toStdString();
    Eval(QStringLiteral("set cross_probe_tool_name {}"));
    // With no tool name the menu falls back to a general wording.
    EXPECT_EQ(ConnectText(), QStringLiteral("Connect to External tool"));
}

// Without the engine's command the link program is started once with every
// path and line; a path with a blank is one argument.
TEST_F(CrossProbeLinkTest, WithoutTheEngineCommandTheLinkProgramGetsEveryLine) {
    QTemporaryDir bin;
    const QString record = bin.filePath(QStringLiteral("arguments"));
    const QString stub = bin.filePath(QStringLiteral("CorbelLink"));
    {
        QFile file(stub);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The stub writes its arguments one to a line into a ".part" file and then renames it. The
        // record thus appears under its final name only when complete, and waiting for it to exist
        // is enough before reading.
        file.write(QStringLiteral(
                       "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
                       .arg(record)
                       .toUtf8());
    }
    // The file was closed at the end of the block above, so its text is on disk before it is made
    // executable and started.
    QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The stub's directory goes first so that it is found before an installed program of the same
    // name; the old value is kept and put back at the end.
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    // Renaming takes the command away from the engine without losing it. The last line of the test
    // renames it back, so the interpreter is left with its command.
    Eval(QStringLiteral("rename corbel_show_graphics qsmr_test_graphics"));

    ReadDemo();
    TDalToolBase* tool =
        GetDalManager()->CreateTool(GetRootContent(), TGuiCorbelFactory::kName, false, false, 0, 0);
    ASSERT_NE(dynamic_cast<TGuiCorbelTool*>(tool), nullptr);
    TGuiHdlTextInfo a("/w/a.v", 3), b("/w/my top.v", 7), c("/w/c.vhd", 11);
    // One message carries three locations, and the record must show a single start of the program
    // with them in this order.
    TDalMessage message(QStringLiteral("Test::probe"), DalMsgCrossProbeCorbel);
    for (TGuiHdlTextInfo* location : {&a, &b, &c})
        message.AddHdlTextInfo(location);
    EXPECT_EQ(tool->ReceiveMessage(message), 0);
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(record); }));
    QFile arguments(record);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // Paths and line numbers alternate. "/w/my top.v" on one line shows that it arrived as one
    // argument.
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"/w/a.v", "3", "/w/my top.v", "7", "/w/c.vhd", "11"}));

    // Now the program cannot be found. The tool still answers 0, as the message was its own to
    // handle, and the failure shows in the transcript.
    qputenv("PATH", "/nonexistent");
    EXPECT_EQ(tool->ReceiveMessage(message), 0);
    EXPECT_FALSE(Transcript().filter(QStringLiteral("Error: The Corbel link program CorbelLink")).isEmpty());
    qputenv("PATH", path);
    Eval(QStringLiteral("rename qsmr_test_graphics corbel_show_graphics"));
}
