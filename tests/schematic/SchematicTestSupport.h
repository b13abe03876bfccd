#pragma once

#include "DesignFixture.h"
#include "options/TFrameOptions.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewCtrlModule.h"
#include "schematic/TNLViewCtrlOwner.h"
#include "schematic/TNLViewFactory.h"
#include "schematic/TNLViewModuleManager.h"

#include <QHash>
#include <QStringList>
#include <memory>

// The top view drawn for real: its ports b and z, the sub instance u1 and
// the net z.
inline const QStringList kTopContents = {
    QStringLiteral("load port b input"),
    QStringLiteral("load port z output"),
    QStringLiteral("load symbol sub rtl BOX port clk input portBus a input 2 a[0] a[1] port y output"),
    QStringLiteral("load inst u1 sub rtl"),
    QStringLiteral("load net z -port z"),
};

// A module kind for the control's tests: it loads what its control lists.
class ListedContentsModule : public TNLViewCtrlModule {
public:
    using TNLViewCtrlModule::TNLViewCtrlModule;
    bool LoadContents() override;
};

// What the control asked of its view.
class RecordingOwner : public TNLViewCtrlOwner {
public:
    void SetDocumentInvalid(bool flag) override { invalid << flag; }
    QString GetSymbolLibraryName() const override { return library; }
    void RefreshFrameTitle() override { ++titleRefreshes; }
    void OnModuleShown() override { ++shown; }
    void OnOpenedUp(TDalContentBase* content) override { openedUp << content; }
    void ActivateView() override { ++activations; }

    QList<bool> invalid;
    QString library;
    int titleRefreshes = 0;
    int shown = 0;
    QList<TDalContentBase*> openedUp;
    int activations = 0;
};

// The real control with the widget behind it; records every command it sends
// after construction with its status ("<command> => <status>"). A canned
// answer stands in for the widget's where a test needs an answer our widget
// never gives.
class RecordingCtrl : public TNLViewCtrl {
public:
    explicit RecordingCtrl(TNLViewCtrlOwner* owner = nullptr) : TNLViewCtrl(owner) {}
    ~RecordingCtrl() override { GetModuleManager().DeleteAllModules(); }

    QString RunCommandLine(int* status, const QString& text) override {
        QString answer;
        if (refused.contains(text)) {
            *status = 0;
        } else if (canned.contains(text)) {
            *status = 1;
            answer = canned.value(text);
        } else {
            answer = TNLViewCtrl::RunCommandLine(status, text);
        }
        sent << text;
        statuses << *status;
        return answer;
    }
    TNLViewCtrlModule* NewModule(TDalContentBase* content, TNLViewCtrlModule* linked) override {
        if (content == nullptr ||
            !(content->IsView() || content->IsCell() || content->IsLibrary() || content->IsInstance()))
            return TNLViewCtrl::NewModule(content, linked);
        return new ListedContentsModule(this, content, linked);
    }
    // The commands sent since the last call.
    QStringList Take() {
        QStringList taken = sent;
        sent.clear();
        statuses.clear();
        return taken;
    }

    QStringList sent;
    QList<int> statuses;
    QHash<QString, QString> canned;
    QStringList refused;
    // What every module loads; one port by default.
    QStringList contents{QStringLiteral("load port p input")};
};

inline bool ListedContentsModule::LoadContents() {
    for (const QString& command : static_cast<RecordingCtrl*>(GetControl())->contents)
        if (!SendCommand(command))
            return false;
    return true;
}

// The program, with the schematic viewer, and a small design of sub inside
// top read.
class SchematicTest : public DesignTest {
protected:
    static void SetUpTestSuite() {
        TFrameOptions::InstallFactory();
        InstallSchematicViewer();
        DesignTest::SetUpTestSuite();
    }
    void SetUp() override {
        DesignTest::SetUp();
        ReadFixture(QStringLiteral("viewer.v"), QStringLiteral("top"));
        top = View(QStringLiteral("top"));
        sub = View(QStringLiteral("sub"));
        ASSERT_NE(top, nullptr);
        ASSERT_NE(sub, nullptr);
    }
    // The widget module name of a view in the default modes.
    static QString NameOf(const TDalContentBase* view) {
        return view->GetPath(true) + QStringLiteral(".multipage");
    }

    TDalContentView* top = nullptr;
    TDalContentView* sub = nullptr;
};

// The top view shown in a recording control, its commands so far taken.
class ShownTopTest : public SchematicTest {
protected:
    void SetUp() override {
        SchematicTest::SetUp();
        control = std::make_unique<RecordingCtrl>(&owner);
        control->contents = kTopContents;
        ASSERT_TRUE(control->OpenContent(top));
        u1 = top->FindInstance(QStringLiteral("u1"), nullptr, false);
        ASSERT_NE(u1, nullptr);
        control->Take();
    }
    void TearDown() override {
        control.reset();
        SchematicTest::TearDown();
    }

    RecordingOwner owner;
    std::unique_ptr<RecordingCtrl> control;
    TDalContentInstance* u1 = nullptr;
};
