/*
 * Builds a tabbed dialog from three fixed pages and those an installed schematic provider
 * supplies, and routes OK, Cancel and Apply to them. The options copy comes in through SetOptions
 * after construction. OK and Cancel visit the whole list from Pages(), while Apply asks just the
 * page in front. accept lets the pages collect their values; moving them into the main window's
 * options is left to ApplyOptions, a separate call that must follow it.
 */
#include "flow/settings/TSettings.h"

#include "app/docview/TDocument.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/settings/TBrowserFilterPage.h"
#include "flow/settings/TPNRPaths.h"
#include "flow/settings/TSession.h"
#include "options/TOptions.h"
#include "options/TSchematicSettingsProvider.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMaximumWidth = 900;

} // namespace

const QString TSettings::kCaption = QStringLiteral("Options");

TSettings::TSettings(QWidget* parent, TDocument* activeDocument)
    : QDialog(parent), m_activeDocument(activeDocument), m_tabs(new QTabWidget(this)),
      m_buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this)),
      m_session(new TSession(this)), m_filter(new TBrowserFilterPage(this)), m_paths(new TPNRPaths(this)) {
    setWindowTitle(kCaption);
    AddPage(m_session, TSession::kTitle);
    AddPage(m_filter, m_filter->GetTitle());
    AddPage(m_paths, TPNRPaths::kTitle);
    // The schematic pages follow the fixed ones, so their tabs start at index 3.
    AddSchematicPages();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &TSettings::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &TSettings::reject);
    connect(GetApplyButton(), &QPushButton::clicked, this, &TSettings::OnApply);
    // No modifiedChanged signal has reached the sheet yet, so the button's first state is set by
    // hand.
    UpdateApplyButton();
    // Every tab's title shows, up to a sensible width.
    const int tabsWidth = m_tabs->tabBar()->sizeHint().width() + 2 * layout->contentsMargins().left();
    // For example, a tab bar asking for 700 with margins of 9 gives 718, while one asking for 1200
    // is held at 900.
    setMinimumWidth(std::min(tabsWidth, kMaximumWidth));
}

TSettings::~TSettings() = default;

void TSettings::AddPage(TPropertyPage* page, const QString& title) {
    m_tabs->addTab(page, title);
    connect(page, &TPropertyPage::modifiedChanged, this, &TSettings::UpdateApplyButton);
}

void TSettings::AddSchematicPages() {
    TSchematicSettingsProvider* provider = TSchematicSettingsProvider::Current();
    if (!provider)
        return;
    QStringList titles;
    provider->AddSchematicSettingsTitles(titles);
    // The prefixed titles go back to the provider to build the pages from: "Colors" would become
    // "Schematic Viewer-Colors".
    for (QString& title : titles)
        title.prepend(QStringLiteral("Schematic Viewer-"));
    provider->AddSchematicSettingsPages(titles, m_schematicPages);
    for (TSchematicSettingsPage* page : std::as_const(m_schematicPages)) {
        // Ties the page's lifetime to the sheet. Adding the tab then moves it into the tab widget,
        // itself a child of the sheet.
        page->setParent(this);
        AddPage(page, page->GetTitle());
    }
}

// The order here is the order in which accept and reject visit the pages: the fixed ones first,
// then the schematic ones.
QList<TPropertyPage*> TSettings::Pages() const {
    QList<TPropertyPage*> pages{m_session, m_filter, m_paths};
    for (TSchematicSettingsPage* page : m_schematicPages)
        pages.append(page);
    return pages;
}

QPushButton* TSettings::GetApplyButton() const {
    return m_buttons->button(QDialogButtonBox::Apply);
}

void TSettings::UpdateApplyButton() {
    bool modified = false;
    // Every page is asked, not just the one that signalled: when one page clears its flag, Apply
    // must stay enabled while another still has changes.
    for (const TPropertyPage* page : Pages())
        modified = modified || page->IsModified();
    GetApplyButton()->setEnabled(modified);
}

void TSettings::SetOptions(TOptions* options) {
    // Stored even when null, which makes CommitSchematicSettings do nothing.
    m_options = options;
    if (!options)
        return;
    m_session->SetOptions(options->GetSessionOptions(), options->GetWindowOptions());
    m_paths->SetOptions(options);
    // The schematic pages get the address of the group inside the copy, the same group
    // CommitSchematicSettings later reads.
    for (TSchematicSettingsPage* page : std::as_const(m_schematicPages))
        page->SetOptionsTarget(&options->GetSchViewOpts());
}

// TPNRPaths::Commit does not read its controls, so this relies on accept having called OnOK on the
// pages.
void TSettings::ApplyOptions() {
    m_session->Commit();
    m_paths->Commit();
    CommitSchematicSettings();
}

void TSettings::CommitSchematicSettings() {
    THVRMainWin* frame = GetMainWin();
    if (m_options && frame && frame->GetOptions())
        frame->GetOptions()->SetSchViewOpts(m_options->GetSchViewOpts());
}

void TSettings::OnApply() {
    auto* page = qobject_cast<TPropertyPage*>(m_tabs->currentWidget());
    // A page that refuses keeps its modified flag, so Apply stays available for another try.
    if (!page || !page->OnApply())
        return;
    page->SetModified(false);
    if (!m_schematicPages.contains(page))
        return;
    // The session and paths pages commit in their own OnApply; the schematic group is passed on
    // here. This comes before the message, so a receiver finds the new settings in the frame's
    // options.
    CommitSchematicSettings();
    if (TCommandHost* host = GetCommandHost())
        host->SendFrameMessage(hvr_msg::kSettingsApplied, 0, 0);
}

void TSettings::accept() {
    for (TPropertyPage* page : Pages())
        page->OnOK();
    QDialog::accept();
}

// Escape and the window's close button also end up here, so they undo changes just as Cancel does.
void TSettings::reject() {
    for (TPropertyPage* page : Pages())
        page->OnCancel();
    QDialog::reject();
}
