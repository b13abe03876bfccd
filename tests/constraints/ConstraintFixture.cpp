/*
 * Starts the program with the constraint tools for each test and gives the tests their ways in:
 * Tcl scripts, tool messages and direct table records. SetUp finds the API, clears its save flag
 * and notes where the transcript stands, so Transcript() returns only later lines. Reading a
 * fixture is followed by a design change message, which tells the tools about the new design.
 */
#include "ConstraintFixture.h"

#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "constraints/api/TConsApi.h"
#include "constraints/tool/TCnsFactory.h"
#include "constraints/tool/TCnsTool.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "engine/api/constraint_types.h"

void ConstraintTest::SetUpTestSuite() {
    // The constraint tools are installed before the base class starts the program, so they are
    // already registered at that point.
    InstallConstraintTools();
    Grade3FlowTest::SetUpTestSuite();
}

void ConstraintTest::SetUp() {
    Grade3FlowTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    SendDesignChanged();
    api = TConsApi::Find();
    ASSERT_NE(api, nullptr);
    api->SetSaveNeeded(false);
    // Taken last, so that the output of the start and of the design change above stays out of
    // Transcript().
    m_firstLine = TranscriptLines().size();
}

TCnsTool* ConstraintTest::Tool() {
    TDalContentBase* root = GetRootContent();
    return root != nullptr
               ? dynamic_cast<TCnsTool*>(GetDalManager()->FindTool(root->GetToolPath(TCnsTool::kName)))
               : nullptr;
}

int ConstraintTest::SendToTool(int kind, const TCnsPageBase* page, TDalContentBase* object) {
    TDalContentBase* root = GetRootContent();
    TDalMessage message(root->GetPath(), kind);
    // The page travels as an integer in payload slot 0, and a null page is sent as 0.
    message.SetPayload(0, reinterpret_cast<std::intptr_t>(page));
    if (object != nullptr)
        message.AddObject(object);
    return message.SendTo(root->GetToolPath(TCnsTool::kName));
}

void ConstraintTest::SendDesignChanged() {
    TDalMessage message(QStringLiteral("*"), DalMsgDesignChanged);
    message.SendTo(QStringLiteral("*"));
}

void ConstraintTest::ReadFixture(const QString& name, const QString& top) {
    const QString path = QStringLiteral(HALVARO_TEST_DATA_DIR "/fixtures/") + name;
    Eval(QStringLiteral("read -format Verilog -design %1 {%2}").arg(top, path));
    // The read reports failure only through the missing design, so Tcl's errorInfo is added to
    // explain it.
    ASSERT_NE(GetPresentDesignContent(), nullptr) << Eval(QStringLiteral("set errorInfo")).toStdString();
    SendDesignChanged();
}

void ConstraintTest::ReadTreeFixture() {
    ReadFixture(QStringLiteral("cns_tree.v"), QStringLiteral("cns_tree"));
}

QString ConstraintTest::Transcript() const {
    return TranscriptLines().mid(m_firstLine).join(QLatin1Char('\n'));
}

void ConstraintTest::AddPortRecord(cstr_table& table, const QString& object, const char* attribute,
                                   const char* value) {
    const QByteArray key = (QString::fromUtf8(table.ViewKey().c_str()) + QLatin1Char('.') + object).toUtf8();
    // The reference to the map slot lets the new list be stored in place. A second record for the
    // same key joins the existing list.
    cstr_list*& list = table.m_map[key.constData()];
    if (list == nullptr)
        list = new cstr_list;
    list->AddTail(new cstr(key.constData(), attribute, value, "-port"));
}
