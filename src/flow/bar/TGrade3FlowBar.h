#pragma once

#include "flow/base/TFlowBar.h"

class TActiveReview;
class TSECTabWnd;
class THVRMainWin;

// The flow bar the main window builds: it makes the pages, defines the flow
// tabs and answers the flow's questions about them (what to push before a
// read, when the design counts as read, the target technology).
class TGrade3FlowBar : public TFlowBar {
    Q_OBJECT
public:
    explicit TGrade3FlowBar(TOptions* options, QWidget* parent = nullptr);

    // Makes every frame's bar from now on.
    static void InstallFactory();

    bool CreatePages() override;
    bool CreatePnrPages() override { return true; }
    void DefineBasicTabs() override;
    void DefinePhysicalTab() override { m_physicalTabs.clear(); }
    bool SelectFirstPages(bool) override;
    bool OnBeforeRun() override;
    bool ReapplyPages() override;
    bool IsDesignRead() override { return m_designRead; }
    bool OnReadFinished(bool ok) override;
    bool OnRunFinished(bool ok) override;
    QString GetInputText() override;
    QString GetTargetLibraryName() override;
    bool IsReadyToRead() override;
    bool IsAsicTarget() override;
    void ResetGlobalConstraints() override;

    TActiveReview* GetQuickSetupPage() const { return m_quickSetup; }

private:
    TSECTabWnd* m_quickSetupTab;
    TActiveReview* m_quickSetup = nullptr;
    bool m_designRead = false;
};
