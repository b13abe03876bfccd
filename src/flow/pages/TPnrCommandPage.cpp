/*
 * Keeps one place and route command in step with the controls and options. A change reads the
 * controls, applies the subclass's rules, shows the options again and rebuilds the command through
 * BuildCommand, which each subclass supplies. ApplyPage stores the result, and GetCommands hands
 * out that stored text without rebuilding it. An empty command means there is nothing to run.
 */
#include "flow/pages/TPnrCommandPage.h"

#include "app/gui_util/TFileChooser.h"
#include "flow/base/FlowIds.h"
#include "flow/base/THtmlButton.h"
#include "flow/commands/PnrCommands.h"
#include "flow/pages/VendorLink.h"
#include "options/TStringOption.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TPnrCommandPage::TPnrCommandPage(const QString& title, TOptions* options, QWidget* parent)
    : TFlowPage(title, parent), m_options(options) {}

bool TPnrCommandPage::OnInitDialog() {
    TFlowPage::OnInitDialog();
    m_vendorLink = AddVendorLink(Body());
    RegisterControl(flow_id::kVendorLink, m_vendorLink);
    LoadFromOptions();
    return true;
}

bool TPnrCommandPage::OnSetActive() {
    ShowVendorLink(m_vendorLink, m_options);
    // The options must reach the controls before ApplyPage, which reads the controls back: stale
    // controls would overwrite options changed elsewhere.
    UpdateData(false);
    UpdateControls();
    ApplyPage();
    return TFlowPage::OnSetActive();
}

bool TPnrCommandPage::LoadFromOptions() {
    UpdateData(false);
    // Dropping the old command first means none is left over while the controls are read and the
    // rules applied; OnControlsChanged then builds the new one.
    m_command.clear();
    OnControlsChanged();
    return true;
}

void TPnrCommandPage::OnControlsChanged() {
    UpdateData(true);
    UpdateControls();
    // Shows any option value that an UpdateControls override has changed. Without this, the read
    // inside RebuildCommand would put the old control value back.
    UpdateData(false);
    RebuildCommand(true);
}

void TPnrCommandPage::ConnectControlChanges() {
    Bindings().ConnectChanges(this, [this] { OnControlsChanged(); });
}

bool TPnrCommandPage::ApplyPage() {
    // Before the controls are created the command is built from the options alone.
    if (IsCreated())
        UpdateData(true);
    m_command = m_options ? BuildCommand(TPnrContext::FromOptions(*m_options)) : QString();
    return !m_command.isEmpty();
}

void TPnrCommandPage::RebuildCommand(bool modified) {
    ApplyPage();
    SetPageModified(modified);
}

bool TPnrCommandPage::GetRunButton(int, QString& caption, int& commandId) {
    // Qt takes a single & in a button text as a shortcut mark, so it is doubled to appear once.
    return PageRunButton(QStringLiteral("Run P&&R"), caption, commandId);
}

bool TPnrCommandPage::ApplyToEngine(bool) {
    return ApplyPage();
}

bool TPnrCommandPage::GetCommands(QStringList& out) {
    // Cleared before the test, so a caller never keeps old lines when the result is false.
    out.clear();
    if (m_command.isEmpty())
        return false;
    out.append(m_command);
    return true;
}

void TPnrCommandPage::AddFormatRadios(QBoxLayout* layout, TIntOption* format) {
    AddRadios(layout, QStringLiteral("Verification"),
              {{kFormatVhdl, QStringLiteral("VHDL")}, {kFormatVerilog, QStringLiteral("Verilog")}}, format,
              true);
}

QLineEdit* TPnrCommandPage::AddFileRow(QBoxLayout* layout, int editId, TStringOption* option, int buttonId) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 0, 0, 0);
    auto* edit = new QLineEdit(Body());
    row->addWidget(edit, 1);
    RegisterControl(editId, edit);
    if (option)
        Bindings().Bind(edit, option);
    QPushButton* browse = AddButton(row, buttonId, QStringLiteral("..."));
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(browse->text()) + 20);
    layout->addLayout(row);
    return edit;
}

bool TPnrCommandPage::BrowseFile(TStringOption& option, const QString& title, const QString& filter) {
    TFileRequest request;
    request.mode = TFileRequest::Mode::OpenOne;
    request.title = title;
    request.filters = FileFiltersBothCases(filter);
    const QString current = option.GetValue();
    if (!current.isEmpty()) {
        const QFileInfo info(current);
        request.directory = info.absolutePath();
        request.fileName = info.fileName();
    }
    const QStringList chosen = TFileChooser::Ask(request, this);
    // Cancelling and choosing the same path both return false. The comparison is on text: a stored
    // "top.ncd" and a chosen "/work/top.ncd" count as different, even if they name one file.
    if (chosen.isEmpty() || chosen.first() == current)
        return false;
    option.SetValue(chosen.first());
    // The edit has to show the new path now, or the next read of the controls would restore the
    // old text to the option.
    UpdateData(false);
    return true;
}

bool TPnrCommandPage::BrowseGuideFile(TStringOption& option) {
    return BrowseFile(option, QStringLiteral("Selecting the User Guide File"),
                      QStringLiteral("User Guide Files (*.NCD)|*.ncd|All Files (*.*)|*.*||"));
}
