#pragma once

#include "flow/base/TFlowPage.h"

class QButtonGroup;
class QLineEdit;
class TFileLists;
class TOptions;

// "Output Files" of the Output tab (and the wizard's last step): the netlist
// file and its format, and how it is written; its Write button runs the
// engine's write (or auto_write) of the design.
class TG3Write : public TFlowPage {
    Q_OBJECT
public:
    explicit TG3Write(TOptions* options, QWidget* parent = nullptr);

    // The output file as a folder and a name: the name alone without a
    // folder, nothing without a name.
    static QString ComposePath(const QString& directory, const QString& name);

    bool OnSetActive() override;
    // Finish of the wizard: its owner, the wizard, is asked to run the flow.
    bool OnWizardFinish() override;
    // The options shown in the controls again (another page or the engine
    // may have changed them).
    bool LoadFromOptions() override;
    bool ApplyPage() override { return true; }
    // Nothing to write without an output file.
    bool IsReadyToRun() override;
    bool CanRunPage() override { return !GetComposedPath().isEmpty(); }
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    bool ApplyToEngine(bool force) override;
    QString GetHelpText() const override;
    bool GetCommands(QStringList& out) override;
    void OnBeforeCommands() override;
    bool OnCommand(int id) override;

    QString GetComposedPath() const { return ComposePath(m_directory, m_fileName); }
    QLineEdit* GetFileEdit() const { return m_edit; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool save) override;

private:
    void BuildControls();
    TFileLists* Lists() const;
    void SplitPath(const QString& path);
    void OnFileEdited();
    void OnFileEditDone();
    void OnFormatChosen();
    void OnBrowse();
    // XNF is written for Xilinx only; another technology falls back to Auto.
    void OfferXnf();

    TOptions* m_options;
    QLineEdit* m_edit = nullptr;
    QButtonGroup* m_formats = nullptr;
    QString m_directory;
    QString m_fileName;
    bool m_edited = false;
};
