#pragma once

#include "flow/base/TFlowPage.h"

class QButtonGroup;
class QLabel;
class TFileListBox;
class TOptions;
class TPreOptimize;
class TWorkingDirectoryRow;

// "Input Files", the first page of the Input tab and a page of the synthesis
// wizard: the project's input files, the working directory, the search path
// of HDL includes, the state encoding, resource sharing and whether a read
// elaborates and pre-optimizes. Its commands are the read script of the
// design. It keeps the flow's design-read state: a change on the page means
// the design must be read again.
class TFileInWiz : public TFlowPage {
    Q_OBJECT
public:
    // Control ids of the page.
    enum Control {
        kWorkingDirectoryLabel = 1120,
        kSelectFiles = 1082,
        kWorkingDirectory = 1105,
        kFileList = 1090,
        kBinary = 1348,
        kOnehot = 1168,
        kTwohot = 1554,
        kRandom = 1165,
        kGray = 1166,
        kAuto = 1543,
        kRunElaborate = 1272,
        kResourceSharing = 1514,
        kRunPreOpt = 1522,
        kAddBefore = 1563,
        kSearchPath = 1585,
        kAddSearchDirectory = 1584
    };

    // options: the aggregate the page edits (the wizard's copy in the
    // wizard). full: in a flow bar the page offers "Run Elaborate" and "Run
    // Pre-Optimization". preOptimize (may be NULL) adds its lines after a read.
    TFileInWiz(TOptions* options, bool full, TPreOptimize* preOptimize, QWidget* parent = nullptr);

    TOptions* GetOptions() const { return m_options; }

    bool LoadFromOptions() override;
    // The page edits its options in place; in the wizard that is the
    // wizard's copy, which only Finish hands on.
    bool ApplyPage() override { return true; }
    bool InitPage() override;
    bool IsReadyToRun() override { return IsReadyToRead(); }
    bool CanRunPage() override { return IsReadyToRead(); }
    bool IsReadyToRead() override;
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    bool ApplyToEngine(bool force) override;
    QString GetHelpText() const override;
    // The read script; FALSE when the page is not ready to read.
    bool GetCommands(QStringList& out) override;
    void OnBeforeCommands() override;
    void OnAfterCommands() override;
    bool OnSetActive() override;
    bool OnCommand(int id) override;

    // The design files as the engine's list text.
    QString GetInputText() const;
    // A change of the page: with TRUE the design must be read again.
    void SetModified(bool modified);
    bool IsDesignRead() const { return m_designRead; }
    void SetDesignRead(bool read) { m_designRead = read; }
    // In a wizard, Next while the list holds a file; "Run
    // Pre-Optimization" is offered while a read elaborates.
    void UpdateWizardButtons();
    // Adds a directory to the search path, before the others when "Add
    // Before" is ticked.
    void AddSearchDirectory(const QString& directory);
    // Adds dropped files to the list, in library "work".
    void AddDroppedFiles(const QList<QUrl>& urls);
    // The file list's menu for the point (global coordinates): "&Add Input
    // File", then the file's own menu.
    void AddFileMenuItems(QMenu* menu, const QPoint& globalPoint);

    TFileListBox* GetFileList() const { return m_fileList; }
    QButtonGroup* GetEncodingRadios() const { return m_encoding; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnControlChanged() override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void OnSelectFiles();
    void OnAddSearchDirectory();
    void OnListChanged();
    // A command of the file list's menu or keys; TRUE when it was one.
    bool PassToFileList(int id);

    TOptions* m_options;
    bool m_full;
    TPreOptimize* m_preOptimize;
    bool m_designRead = false;
    bool m_firstActivation = true;
    TWorkingDirectoryRow* m_workingDirectory = nullptr;
    TFileListBox* m_fileList = nullptr;
    QButtonGroup* m_encoding = nullptr;
    QLineEdit* m_searchPath = nullptr;
};
