/*
 * Shows a text report of the constraints and lets the user name the constraint file. The report is
 * fetched from the constraints API into m_summary and shown by UpdateData(false). The file path
 * lives in the global options: loading copies it to the field, and saving writes it back once
 * m_bFileEdited is set. Handlers that take user input must therefore set that flag before they
 * save.
 */
#include "constraints/pages/TCnsDlgReport.h"

#include "app/gui_util/PathUtil.h"
#include "constraints/api/ConstraintFileRequest.h"
#include "constraints/api/TConsApi.h"
#include "options/TGlobalConOptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TCnsDlgReport::TCnsDlgReport(QWidget* parent)
    : TCnsPageBase(kTemplateId, QStringLiteral("Report"), parent), m_summaryEdit(new QPlainTextEdit(Body())),
      m_fileEdit(new QLineEdit(Body())), m_browseButton(new QToolButton(Body())) {
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(new QLabel(QStringLiteral("Constraint Summary:"), Body()));
    m_summaryEdit->setReadOnly(true);
    m_summaryEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_summaryEdit->setMinimumSize(360, 220);
    layout->addWidget(m_summaryEdit, 1);
    layout->addWidget(new QLabel(QStringLiteral("Constraint File:"), Body()));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileEdit, 1);
    m_browseButton->setText(QStringLiteral("..."));
    fileRow->addWidget(m_browseButton);
    layout->addLayout(fileRow);
    RegisterControl(kSummary, m_summaryEdit);
    RegisterControl(kFileField, m_fileEdit);
    RegisterControl(kBrowse, m_browseButton);
    // textEdited is sent for typing but not for setText, so loading the field from the option does
    // not count as a user edit.
    connect(m_fileEdit, &QLineEdit::textEdited, this, [this] { OnFileChange(); });
    connect(m_fileEdit, &QLineEdit::editingFinished, this, [this] { OnFileKillFocus(); });
    connect(m_browseButton, &QToolButton::clicked, this, [this] { OnBrowse(); });
}

// The pointer is kept, not owned, and may be NULL; the page then works without an option to read
// or write.
void TCnsDlgReport::SetGlobalConOptions(TGlobalConOptions* options) {
    m_pOptions = options;
}

void TCnsDlgReport::RebuildSummary() {
    // Cleared first, so without an API the summary is empty and not left over from an earlier
    // design.
    m_summary.clear();
    if (TConsApi* api = GetConsApi())
        api->GetReport(m_summary);
}

bool TCnsDlgReport::RefreshPage() {
    if (!TCnsPageBase::RefreshPage())
        return true;
    RebuildSummary();
    UpdateData(false);
    return true;
}

// Writes no constraints of its own; storing just brings the summary up to date, and without a
// window there is nothing to show.
bool TCnsDlgReport::StorePage() {
    if (!IsWindowCreated())
        return true;
    RebuildSummary();
    UpdateData(false);
    return true;
}

bool TCnsDlgReport::ApplyPage() {
    // The base applies first so that the report fetched next reflects the result. The summary is
    // rebuilt even without a window, for GetSummary.
    TCnsPageBase::ApplyPage();
    RebuildSummary();
    if (IsWindowCreated())
        UpdateData(false);
    return true;
}

bool TCnsDlgReport::OnToolNotify(int) {
    return RefreshPage();
}

bool TCnsDlgReport::OnInitDialog() {
    TCnsPageBase::OnInitDialog();
    m_bFileEdited = false;
    return true;
}

bool TCnsDlgReport::OnSetActive() {
    if (IsRefreshPending())
        RefreshPage();
    // Typing counts from the latest activation on, so a save before new input leaves the option
    // alone.
    m_bFileEdited = false;
    return TFlowPage::OnSetActive();
}

QString TCnsDlgReport::ComposeFilePath() const {
    if (m_fileName.isEmpty())
        return QString();
    if (m_directory.isEmpty())
        return m_fileName;
    // Either slash counts as a separator: "C:\" with "a.sdc" gives "C:\a.sdc", and "/tmp" gives
    // "/tmp/a.sdc".
    const bool separated = m_directory.endsWith(QLatin1Char('/')) || m_directory.endsWith(QLatin1Char('\\'));
    return m_directory + (separated ? QString() : QStringLiteral("/")) + m_fileName;
}

// The summary always goes to the window; the file field comes from the
// option, and goes back to it only after the user typed in it.
void TCnsDlgReport::DoDataExchange(bool save) {
    TCnsPageBase::DoDataExchange(save);
    if (!save) {
        // The line ends are changed in a copy, so m_summary keeps the report as fetched.
        m_summaryEdit->setPlainText(QString(m_summary).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        const QString path = m_pOptions != nullptr ? m_pOptions->m_constraintFile.GetText() : QString();
        SplitFilePath(path);
        m_fileEdit->setText(path);
    } else if (m_bFileEdited) {
        SplitFilePath(m_fileEdit->text());
        if (m_pOptions != nullptr)
            m_pOptions->SetConstraintFile(ComposeFilePath());
    }
    m_fileEdit->setToolTip(ComposeFilePath());
}

// A file in the root folder keeps the root as its directory, so that the
// composed path stays absolute.
void TCnsDlgReport::SplitFilePath(const QString& path) {
    m_fileName = GetFileName(path);
    m_directory = GetDirectoryPart(path);
    // For "/a.sdc" with an empty directory part, "/" is kept and ComposeFilePath gives "/a.sdc"
    // again; a plain "a.sdc" keeps no directory.
    if (m_directory.isEmpty() && (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'))))
        m_directory = path.left(1);
}

void TCnsDlgReport::OnFileChange() {
    // Set before UpdateData(true), which passes over the field while the flag is false.
    m_bFileEdited = true;
    UpdateData(true);
}

void TCnsDlgReport::OnFileKillFocus() {
    UpdateData(true);
    if (m_bFileEdited && m_pOptions != nullptr && !ComposeFilePath().isEmpty())
        m_pOptions->SetConstraintFile(ComposeFilePath());
}

// The dialog opens at the file the option names; the chosen file becomes the
// user's choice.
bool TCnsDlgReport::OnBrowse() {
    // Typed text is saved first, so the dialog starts from it and not from an older path.
    UpdateData(true);
    const QString current = m_pOptions != nullptr ? m_pOptions->m_constraintFile.GetText() : QString();
    const QStringList chosen =
        TFileChooser::Ask(ConstraintFileRequest(QStringLiteral("Setting Constraint File"), current), this);
    if (chosen.isEmpty())
        return false;
    const QString path = chosen.first();
    if (path == current)
        return true;
    m_bFileEdited = true;
    // The option must hold the new path before UpdateData(false), which reloads the field from the
    // option.
    if (m_pOptions != nullptr)
        m_pOptions->SetConstraintFile(path);
    UpdateData(false);
    return true;
}
