#pragma once

#include "constraints/pages/TCnsPageBase.h"
#include "flow/flow_test_helpers.h"

#include <QList>

class TCnsTool;
class TConsApi;
class TDalContentBase;
class cstr_table;

// A constraint page that counts what reaches it.
class TRecordingPage : public TCnsPageBase {
public:
    explicit TRecordingPage(QWidget* parent = nullptr) : TCnsPageBase(7999, QStringLiteral("Test"), parent) {}

    bool RefreshPage() override {
        if (TCnsPageBase::RefreshPage())
            ++refreshes;
        return true;
    }
    bool StorePage() override {
        ++stores;
        return storeAnswer;
    }
    bool OnToolNotify(int kind) override {
        notices.append(kind);
        return TCnsPageBase::OnToolNotify(kind);
    }

    int refreshes = 0;
    int stores = 0;
    bool storeAnswer = true;
    QList<int> notices;
};

// Halvaro started as the program starts, the constraint API and tool
// registered; each test starts without design.
class ConstraintTest : public Grade3FlowTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    static TCnsTool* Tool();
    // A message of that kind to the constraint tool; its answer.
    static int SendToTool(int kind, const TCnsPageBase* page = nullptr, TDalContentBase* object = nullptr);
    // The message of a design change (12) to every tool.
    static void SendDesignChanged();
    // Reads a Verilog fixture of this folder with its top as the present
    // design, then tells the tools.
    void ReadFixture(const QString& name, const QString& top);
    void ReadTreeFixture();
    // The transcript lines since the test began, joined by line feeds.
    QString Transcript() const;
    // An attribute record of the port table for an object of the table's view, changed.
    static void AddPortRecord(cstr_table& table, const QString& object, const char* attribute,
                              const char* value);

    TConsApi* api = nullptr;

private:
    qsizetype m_firstLine = 0;
};
