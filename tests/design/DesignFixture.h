#pragma once

#include "app/gui_util/TRecordingMessageReporter.h"
#include "common/qt_printers.h"
#include "design/content/TDalContentInstance.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class THVRMainWin;

// Halvaro running with its main frame, content store and "DalContent Tool",
// the design contents reaching the engine that reads real designs. Each test
// starts from an empty design.
class DesignTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static QString FixturePath(const QString& name);
    static QString DemoPath(const QString& name);
    // Evaluates Tcl in the frame's interpreter, outside the executor.
    QString Eval(const QString& script, int* code = nullptr);
    // Reads the fixture's Verilog with the top, then tells the tools the design changed.
    void ReadFixture(const QString& name, const QString& top);
    // Reads the demonstration design of the install root.
    void ReadDemo();
    // The tool message a design change brings (kind 12), to every tool.
    void SendDesignChanged();
    // The transcript lines printed since the test began.
    QStringList Transcript() const;

    static TDalContentView* View(const QString& cell, const QString& view = QStringLiteral("rtl"));
    // The instance of the fixture's top view named by a relative name ("u3.u2.u1").
    static TDalContentInstance* Instance(const QString& relativeName,
                                         const QString& top = QStringLiteral("hierarchy"));

    THVRMainWin* frame = nullptr;
    std::unique_ptr<TRecordingMessageReporter> reporter;

private:
    int m_firstLine = 0;
};

// The test design of u3 inside u2 inside u1, read; its top view.
class HierarchyTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        ReadFixture(QStringLiteral("hierarchy.v"), QStringLiteral("hierarchy"));
        top = View(QStringLiteral("hierarchy"));
        ASSERT_NE(top, nullptr);
    }
    // The first instance of the top view whose name begins with the prefix.
    TDalContentInstance* Named(const QString& prefix) const {
        TDalContentArray<TDalContentInstance> instances;
        top->GetInstances(instances, nullptr, true);
        for (TDalContentInstance* instance : instances)
            if (instance->GetName().startsWith(prefix))
                return instance;
        return nullptr;
    }

    TDalContentView* top = nullptr;
};
