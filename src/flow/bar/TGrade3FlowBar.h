#pragma once

#include "flow/base/TFlowBar.h"

class TActiveReview;
class TDlgPRAltera;
class TDlgPRLattice;
class TDlgPRQuartus;
class TDlgPRXilinx;
class TDlgBAReport;
class TDeviceSettings;
class TDeviceSettingsAdv;
class TEdifIn;
class TElaborate;
class TFileInWiz;
class TFsm;
class TEDIFOut;
class TG3VHDLOut;
class TG3Write;
class TG3OptTiming;
class TG3Optimize;
class TOptOptions;
class TPnrReport;
class TPreOptimize;
class TRepArea;
class TSDFIn;
class TSDFOut;
class TVeriOut;
class TSECTabWnd;
class TVerilogIn;
class TVhdlIn;
class TXNFIn;
class THVRMainWin;
class TXilinxDesignPlan;
class TXilinxViewPlacement;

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
    bool CreatePnrPages() override;
    // The API bound to the present design; the constraint pages made once.
    bool CreateConstraintPages() override;
    void DefineBasicTabs() override;
    void DefinePhysicalTab() override;
    std::unique_ptr<TFlowTabDefinition> DefineVendorPhysicalTab(TFlowPage*& pnrPage) override;
    bool SelectFirstPages(bool) override;
    bool OnBeforeRun() override;
    bool ReapplyPages() override;
    bool IsDesignRead() override;
    bool OnFlowMessage(unsigned message, WPARAM wParam, LPARAM lParam) override;
    bool OnReadFinished(bool ok) override;
    bool OnRunFinished(bool ok) override;
    QString GetInputText() override;
    QString GetTargetLibraryName() override;
    bool IsReadyToRead() override;
    bool IsAsicTarget() override;
    // The Global constraint page's reset, through the constraint layer.
    void ResetGlobalConstraints() override;
    // The quick-setup page's clock emptied.
    void RefreshQuickSetup() override;
    // An ASIC read: the target library, the read script of the input files
    // and the global constraints; FALSE when the constraints are missing.
    bool GetInputCommands(QStringList& out) override;
    bool GetOptimizeCommands(QStringList& out) override;
    // The area and delay reports and the write line; the answer of the write.
    bool GetReportCommands(QStringList& out) override;

    TActiveReview* GetQuickSetupPage() const { return m_quickSetup; }
    TDeviceSettings* GetTechnologySettingsPage() const { return m_deviceSettings; }
    TDeviceSettingsAdv* GetTechnologyAdvancedPage() const { return m_deviceSettingsAdv; }
    TDlgPRLattice* GetLatticePage() const { return m_lattice; }
    TFileInWiz* GetInputFilesPage() const { return m_inputFiles; }
    TDlgPRAltera* GetMaxPlusPage() const { return m_maxPlus; }
    TDlgPRQuartus* GetQuartusPage() const { return m_quartus; }
    TXilinxDesignPlan* GetDesignPlanPage() const { return m_designPlan; }
    TDlgPRXilinx* GetXilinxPage() const { return m_xilinx; }
    TXilinxViewPlacement* GetViewPlacementPage() const { return m_viewPlacement; }
    TPnrReport* GetPnrReportPage() const { return m_pnrReport; }
    TSECTabWnd* GetPhysicalTabWindow() const { return m_physicalTab; }
    TSECTabWnd* GetConstraintsTabWindow() const { return m_constraintsTab; }
    // The constraint pages in tab order with their titles; none without the constraint layer.
    const QList<QPair<TFlowPage*, QString>>& GetConstraintPages() const { return m_constraintPages; }
    TElaborate* GetElaboratePage() const { return m_elaborate; }
    TPreOptimize* GetPreOptimizePage() const { return m_preOptimize; }
    TVhdlIn* GetVhdlInputPage() const { return m_vhdlIn; }
    TVerilogIn* GetVerilogInputPage() const { return m_verilogIn; }
    TEdifIn* GetEdifInputPage() const { return m_edifIn; }
    TXNFIn* GetXnfInputPage() const { return m_xnfIn; }
    TSDFIn* GetSdfInputPage() const { return m_sdfIn; }
    TFsm* GetFsmPage() const { return m_fsm; }
    TG3Optimize* GetOptimizePage() const { return m_optimize; }
    TG3OptTiming* GetOptimizeTimingPage() const { return m_optTiming; }
    TOptOptions* GetOptimizeSettingsPage() const { return m_optOptions; }
    TRepArea* GetReportAreaPage() const { return m_reportArea; }
    TDlgBAReport* GetReportDelayPage() const { return m_reportDelay; }
    TG3Write* GetOutputFilesPage() const { return m_write; }
    TEDIFOut* GetEdifOutPage() const { return m_edifOut; }
    TSDFOut* GetSdfOutPage() const { return m_sdfOut; }
    TVeriOut* GetVerilogOutPage() const { return m_verilogOut; }
    TG3VHDLOut* GetVhdlOutPage() const { return m_vhdlOut; }

private:
    std::unique_ptr<TFlowTabDefinition> MakeTab(TSECTabWnd* window, const QString& title,
                                                bool advanced) const;
    // The technology page's part of an ASIC read: its target library loaded.
    bool GetTechnologyCommands(QStringList& out);
    // The global constraints' part: their set commands.
    bool GetGlobalConstraintCommands(QStringList& out);
    // The Physical tab with these pages (page, title).
    std::unique_ptr<TFlowTabDefinition> MakePhysicalTab(const QList<QPair<TFlowPage*, QString>>& pages) const;

    TSECTabWnd* m_quickSetupTab;
    TSECTabWnd* m_technologyTab;
    TSECTabWnd* m_inputTab;
    TSECTabWnd* m_optimizeTab;
    TSECTabWnd* m_reportTab;
    TSECTabWnd* m_outputTab;
    TSECTabWnd* m_physicalTab;
    TSECTabWnd* m_constraintsTab;
    TActiveReview* m_quickSetup = nullptr;
    TDeviceSettings* m_deviceSettings = nullptr;
    TDeviceSettingsAdv* m_deviceSettingsAdv = nullptr;
    TFileInWiz* m_inputFiles = nullptr;
    TElaborate* m_elaborate = nullptr;
    TPreOptimize* m_preOptimize = nullptr;
    TVhdlIn* m_vhdlIn = nullptr;
    TVerilogIn* m_verilogIn = nullptr;
    TEdifIn* m_edifIn = nullptr;
    TXNFIn* m_xnfIn = nullptr;
    TSDFIn* m_sdfIn = nullptr;
    TFsm* m_fsm = nullptr;
    TG3Optimize* m_optimize = nullptr;
    TG3OptTiming* m_optTiming = nullptr;
    TOptOptions* m_optOptions = nullptr;
    TRepArea* m_reportArea = nullptr;
    TDlgBAReport* m_reportDelay = nullptr;
    TG3Write* m_write = nullptr;
    TEDIFOut* m_edifOut = nullptr;
    TSDFOut* m_sdfOut = nullptr;
    TVeriOut* m_verilogOut = nullptr;
    TG3VHDLOut* m_vhdlOut = nullptr;
    TDlgPRAltera* m_maxPlus = nullptr;
    TDlgPRQuartus* m_quartus = nullptr;
    TXilinxDesignPlan* m_designPlan = nullptr;
    TDlgPRXilinx* m_xilinx = nullptr;
    TXilinxViewPlacement* m_viewPlacement = nullptr;
    TDlgPRLattice* m_lattice = nullptr;
    TPnrReport* m_pnrReport = nullptr;
    QList<QPair<TFlowPage*, QString>> m_constraintPages;
};
