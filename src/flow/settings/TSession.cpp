/*
 * Edits a set of start-up check boxes and the QUASMIR install root, which follow different rules.
 * The check boxes work on the page's copies of two option groups, and these reach the main
 * window's options in Commit. The root has no such copy: StoreRoot writes the variable itself and
 * then registers the editor languages again. m_committedRoot keeps the root found at construction
 * or at the last Commit, which is what OnCancel restores.
 */
#include "flow/settings/TSession.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/registry/registry.h"
#include "app/textviews/TLanguageManager.h"
#include "options/TOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

const QString TSession::kTitle = QStringLiteral("Session Settings");

// The root is captured before any control exists that could change it, so a Cancel without an
// earlier Commit returns to the value found here.
TSession::TSession(QWidget* parent)
    : TPropertyPage(kTitle, parent), m_committedRoot(GetQuasmirRootVariable()) {
    auto* layout = new QVBoxLayout(this);
    auto* checks = new QVBoxLayout;
    layout->addLayout(checks);
    const auto add = [this, checks](int id, const QString& text, TIntOption* option) {
        checks->addWidget(AddCheck(id, text, option));
    };
    add(kWizardMode, QStringLiteral("Run in wizard mode on startup"), &m_session.m_wizardMode);
    add(kSaveWin, QStringLiteral("Automatically save and restore session settings"), &m_window.m_saveWin);
    add(kAutoloadProject, QStringLiteral("Automatically load previous project"),
        &m_session.m_autoloadProject);
    add(kSaveCwd, QStringLiteral("Automatically save and restore Current Work Directory"),
        &m_session.m_saveCwd);
    add(kAutoloadStats, QStringLiteral("Automatically Load Statistics after synthesis"),
        &m_session.m_autoloadStats);
    add(kSounds, QStringLiteral("Sounds"), &m_session.m_sounds);
    add(kExtendedHelp, QStringLiteral("Show page help"), &m_session.m_extendedHelpText);

    auto* root = new QGroupBox(QStringLiteral("Quasmir Variable:"), this);
    auto* rootLine = new QHBoxLayout(root);
    m_rootEdit = new QLineEdit(root);
    m_browse = new QToolButton(root);
    m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_browse->setToolTip(QStringLiteral("Set QUASMIR variable"));
    m_auto = new QPushButton(QStringLiteral("Auto"), root);
    rootLine->addWidget(m_rootEdit, 1);
    rootLine->addWidget(m_browse);
    rootLine->addWidget(m_auto);
    layout->addWidget(root);
    layout->addStretch(1);
    connect(m_rootEdit, &QLineEdit::editingFinished, this, &TSession::OnRootEdited);
    connect(m_browse, &QToolButton::clicked, this, &TSession::OnBrowseRoot);
    connect(m_auto, &QPushButton::clicked, this, &TSession::OnAutoRoot);
    // Has to come after the root field is created, since UpdateData(false) writes to m_rootEdit.
    UpdateData(false);
}

QCheckBox* TSession::AddCheck(int id, const QString& text, TIntOption* option) {
    auto* check = new QCheckBox(text, this);
    m_bindings.Bind(check, option);
    // clicked is not emitted by setChecked, so a box set by the program does not mark the page as
    // modified.
    connect(check, &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        SetModified(true);
    });
    m_checks.append({id, check});
    return check;
}

// Boxes are looked up by id because they are stored in display order, not id order: kSounds (1062)
// comes after kAutoloadStats (1131). An id without a box gives null.
QCheckBox* TSession::GetCheck(ControlId id) const {
    for (const auto& [checkId, check] : m_checks)
        if (checkId == id)
            return check;
    return nullptr;
}

void TSession::SetOptions(const TSessionOptions& session, const TWindowOptions& window) {
    m_session = session;
    m_window = window;
    UpdateData(false);
}

void TSession::UpdateData(bool save) {
    m_bindings.Exchange(save);
    if (!save) {
        m_rootEdit->setText(GetQuasmirRootVariable());
        return;
    }
    // A save also runs on each check box click; the comparison keeps those from registering the
    // languages again while the root is unchanged.
    if (m_rootEdit->text() != GetQuasmirRootVariable())
        StoreRoot(m_rootEdit->text());
}

void TSession::StoreRoot(const QString& root) {
    SetQuasmirRootVariable(root);
    RegisterEditorLanguages();
}

void TSession::OnRootEdited() {
    // editingFinished also arrives when the field loses focus without an edit; this test keeps
    // that from marking the page as modified.
    if (m_rootEdit->text() == GetQuasmirRootVariable())
        return;
    StoreRoot(m_rootEdit->text());
    SetModified(true);
}

void TSession::OnBrowseRoot() {
    // StoreRoot is not used on this path, so the languages are registered here when the call
    // returns true.
    if (BrowseForInstallRoot(m_rootEdit->text()))
        RegisterEditorLanguages();
    UpdateData(false);
    SetModified(true);
}

void TSession::OnAutoRoot() {
    const QString root = DetectInstallRoot();
    // When no root is detected the variable stays as it is, and the refresh below puts its value
    // back into the field.
    if (!root.isEmpty())
        StoreRoot(root);
    UpdateData(false);
}

void TSession::Commit() {
    // The controls are read first, because the save and the setters below take their values from
    // the page's members.
    UpdateData(true);
    m_session.Save(false, QString());
    if (THVRMainWin* frame = GetMainWin()) {
        if (TOptions* main = frame->GetOptions()) {
            main->SetWindowOptions(m_window);
            main->SetSessionOptions(m_session);
        }
        // Called after SetSessionOptions, so the new page-help choice is already in the frame's
        // options.
        frame->ApplyExtendedHelp();
    }
    // Moves the point Cancel returns to: start with root A, apply B, then enter C, and Cancel
    // restores B.
    m_committedRoot = GetQuasmirRootVariable();
}

bool TSession::OnApply() {
    Commit();
    return true;
}

void TSession::OnCancel() {
    // Only the root needs undoing, since check box edits stay in the page's copies until Commit.
    // An unchanged root is not stored again.
    if (GetQuasmirRootVariable() != m_committedRoot)
        StoreRoot(m_committedRoot);
    m_rootEdit->setText(m_committedRoot);
}
