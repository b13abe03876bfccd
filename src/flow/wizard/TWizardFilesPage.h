#pragma once

#include "flow/base/TFlowPage.h"

class TFileListBox;
class TOptions;

// "Input Files" of the synthesis wizard: the design's source files in the
// project's file list, added with "Select Files". It edits the wizard's copy
// of the options and commits nothing itself: the wizard's Finish does.
class TWizardFilesPage : public TFlowPage {
    Q_OBJECT
public:
    enum ControlId { kSelectFiles = 1082 };

    explicit TWizardFilesPage(QWidget* parent = nullptr);

    void SetOptions(TOptions* options);
    bool LoadFromOptions() override;
    bool ApplyPage() override { return true; }
    bool ApplyToEngine(bool) override { return true; }
    QString GetHelpText() const override;
    bool OnSetActive() override;
    bool OnCommand(int id) override;
    // Next only while the list holds a file.
    void UpdateWizardButtons();

    TFileListBox* GetFileList() const { return m_fileList; }

protected:
    void DoDataExchange(bool save) override;

private:
    void OnSelectFiles();

    TOptions* m_options = nullptr;
    TFileListBox* m_fileList;
};
