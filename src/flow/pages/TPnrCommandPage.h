#pragma once

#include "flow/base/TFlowPage.h"

class QBoxLayout;
class QLineEdit;
class THtmlButton;
class TOptions;
struct TPnrContext;

// A page of the Physical tab that hands the written netlist (or a placed
// design) to a vendor's tools through one engine command. The page keeps the
// command it built last: its run button is usable only while there is one,
// and the flow's integrated place and route runs it.
class TPnrCommandPage : public TFlowPage {
    Q_OBJECT
public:
    TPnrCommandPage(const QString& title, TOptions* options, QWidget* parent = nullptr);

    // The controls show the options, the vendor's rules enable them and the
    // command is built again.
    bool LoadFromOptions() override;
    // Builds the command; FALSE (and no command) when there is nothing to run.
    bool ApplyPage() override;
    bool CanRunPage() override { return ApplyPage(); }
    bool HasRunFlowButton(int) override { return false; }
    // "Run P&R"; the floor-planning pages name theirs.
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    bool ApplyToEngine(bool force) override;
    bool GetCommands(QStringList& out) override;
    bool OnSetActive() override;

    virtual void RebuildCommand(bool modified);
    const QString& GetCommand() const { return m_command; }
    // The vendor's catalogue page with the technology's logo.
    THtmlButton* GetVendorLink() const { return m_vendorLink; }

protected:
    // The radios of the simulation output format.
    static constexpr int kFormatVhdl = 1536;
    static constexpr int kFormatVerilog = 1537;

    bool OnInitDialog() override;
    // The command of the options as they are; empty when nothing can run.
    virtual QString BuildCommand(const TPnrContext& context) const = 0;
    // The vendor's rules for which controls are usable, from the options and
    // the technology.
    virtual void UpdateControls() {}

    TOptions* Options() const { return m_options; }
    // A control changed: the controls are read, the rules applied and the
    // command built again. Pages call it once all their controls exist.
    void ConnectControlChanges();
    void OnControlsChanged();
    // The "VHDL" / "Verilog" radios of the back-annotated simulation netlist.
    void AddFormatRadios(QBoxLayout* layout, TIntOption* format);
    // An edit of a file name bound to the option, with a "..." button that
    // runs the page command buttonId.
    QLineEdit* AddFileRow(QBoxLayout* layout, int editId, TStringOption* option, int buttonId);
    // Asks for a file; a chosen path that differs becomes the option's value.
    // TRUE when it changed.
    bool BrowseFile(TStringOption& option, const QString& title, const QString& filter);
    // The same for a placed design (NCD file).
    bool BrowseGuideFile(TStringOption& option);

private:
    TOptions* m_options;
    QString m_command;
    THtmlButton* m_vendorLink = nullptr;
};
