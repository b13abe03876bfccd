/*
 * Shows one row per place-and-route vendor and carries edits between the widgets, the page's own
 * option groups and the options outside it. The constructor fills a table of rows with pointers
 * into those groups, and the handlers then reach a vendor's values through its row. OnAuto and
 * OnBrowse first pull typed text into the groups, change one folder, then refresh the fields. OnOK
 * writes the groups back to the object given to SetOptions, while Commit writes them to the main
 * window's options, saves them and applies them to the engine.
 */
#include "flow/settings/TPNRPaths.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TFileChooser.h"
#include "app/mainwin/THVRMainWin.h"
#include "options/TOptions.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TVendorTexts {
    const char* title;
    const char* browseTitle;
};

// Indexed by Vendor, so the entries must stand in enum order: kVendorTexts[kQuartus], index 1, is
// the Altera Quartus entry.
constexpr TVendorTexts kVendorTexts[] = {
    {"Altera Max+PLUS II", "Finding Max+Plus II installation"},
    {"Altera Quartus", "Finding Quartus installation"},
    {"Xilinx Alliance Series", "Finding Alliance installation"},
    {"Lattice DesignDirect", "Finding Lattice DesignDirect installation"},
};

} // namespace

// Qt reads a single ampersand in a tab title as a shortcut marker; the doubled one shows as one
// plain ampersand.
const QString TPNRPaths::kTitle = QStringLiteral("Place && Route Paths");

TPNRPaths::TPNRPaths(QWidget* parent) : TPropertyPage(kTitle, parent) {
    // The rows hold addresses of this page's members, so assigning whole groups in SetOptions
    // keeps them valid. They must be set before BuildRow, which passes execPath and envVariable to
    // the bindings.
    m_rows[kAltera] = {&m_altera, &m_altera.m_execPath, &m_altera.m_envVariable};
    m_rows[kQuartus] = {&m_quartus, &m_quartus.m_execPath, &m_quartus.m_envVariable};
    m_rows[kXilinx] = {&m_xilinx, &m_xilinx.m_execPath, &m_xilinx.m_envVariable};
    m_rows[kLattice] = {&m_lattice, &m_lattice.m_execPath, &m_lattice.m_envVariable};
    auto* layout = new QVBoxLayout(this);
    for (int vendor = kAltera; vendor < kVendorCount; ++vendor) {
        BuildRow(Vendor(vendor), QString::fromLatin1(kVendorTexts[vendor].title));
        // The edit's parent is the vendor's group box. BuildRow stores no pointer to the box, so
        // it is reached this way.
        layout->addWidget(m_rows[vendor].execEdit->parentWidget());
    }
    layout->addStretch(1);
    // The fields are filled before the buttons are updated, because the button state is read from
    // the text in envEdit.
    UpdateData(false);
    UpdateAutoButtons();
}

void TPNRPaths::BuildRow(Vendor vendor, const QString& title) {
    TVendorRow& row = m_rows[vendor];
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout(box);
    row.execEdit = new QLineEdit(box);
    row.browse = new QToolButton(box);
    row.browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    row.browse->setToolTip(QString::fromLatin1(kVendorTexts[vendor].browseTitle));
    auto* execLine = new QHBoxLayout;
    execLine->addWidget(row.execEdit, 1);
    execLine->addWidget(row.browse);
    form->addRow(QStringLiteral("Exec Path:"), execLine);
    row.envEdit = new QLineEdit(box);
    row.autoButton = new QPushButton(QStringLiteral("Auto"), box);
    auto* envLine = new QHBoxLayout;
    envLine->addWidget(row.envEdit, 1);
    envLine->addWidget(row.autoButton);
    form->addRow(QStringLiteral("Env Variable:"), envLine);
    m_bindings.Bind(row.execEdit, row.execPath);
    m_bindings.Bind(row.envEdit, row.envVariable);
    // textEdited fires for typing but not for setText, so text set by the program does not mark
    // the page as modified.
    connect(row.execEdit, &QLineEdit::textEdited, this, &TPNRPaths::OnControlChanged);
    connect(row.envEdit, &QLineEdit::textEdited, this, [this] {
        OnControlChanged();
        UpdateAutoButtons();
    });
    connect(row.envEdit, &QLineEdit::editingFinished, this, &TPNRPaths::UpdateAutoButtons);
    // The vendor is captured by value, since the click comes long after BuildRow has returned.
    connect(row.autoButton, &QPushButton::clicked, this, [this, vendor] { OnAuto(vendor); });
    connect(row.browse, &QToolButton::clicked, this, [this, vendor] { OnBrowse(vendor); });
}

void TPNRPaths::SetOptions(TOptions* options) {
    m_options = options;
    // Null options leave the groups at their current values, and OnOK then has nowhere to store
    // them.
    if (options) {
        m_altera = options->GetAltPnrOptions();
        m_quartus = options->GetQuartusPnrOptions();
        m_xilinx = options->GetXiPnrOptions();
        m_lattice = options->GetLatticePnrOptions();
    }
    UpdateData(false);
    UpdateAutoButtons();
}

void TPNRPaths::UpdateData(bool save) {
    m_bindings.Exchange(save);
}

void TPNRPaths::UpdateAutoButtons() {
    // Reads the control and not the bound option, so the result is right even before the text has
    // been saved to the group.
    for (const TVendorRow& row : m_rows)
        row.autoButton->setEnabled(!row.envEdit->text().isEmpty());
}

void TPNRPaths::OnControlChanged() {
    UpdateData(true);
    SetModified(true);
}

void TPNRPaths::OnAuto(Vendor vendor) {
    // Typed text is saved first, because the UpdateData(false) below rewrites the fields from the
    // groups and would drop it.
    UpdateData(true);
    const TVendorRow& row = m_rows[vendor];
    // An empty variable leaves the folder as it was.
    if (!row.envVariable->GetValue().isEmpty())
        row.execPath->SetExpanded(row.envVariable->GetValue());
    UpdateData(false);
    SetModified(true);
}

void TPNRPaths::OnBrowse(Vendor vendor) {
    UpdateData(true);
    const TVendorRow& row = m_rows[vendor];
    TFileRequest request;
    request.mode = TFileRequest::Mode::Directory;
    request.title = QString::fromLatin1(kVendorTexts[vendor].browseTitle);
    request.directory = row.execPath->GetValue();
    const QStringList chosen = TFileChooser::Ask(request, this);
    // An empty list means that no folder was chosen: the folder and the modified state stay
    // untouched.
    if (chosen.isEmpty())
        return;
    *row.execPath = ConvertPathSeparators(chosen.first(), u'\\', u'/', false);
    UpdateData(false);
    SetModified(true);
}

void TPNRPaths::OnOK() {
    UpdateData(true);
    if (!m_options)
        return;
    m_options->SetAltPnrOptions(m_altera);
    m_options->SetQuartusPnrOptions(m_quartus);
    m_options->SetXiPnrOptions(m_xilinx);
    m_options->SetLatticePnrOptions(m_lattice);
}

bool TPNRPaths::OnApply() {
    UpdateData(true);
    Commit();
    return true;
}

// Works from the groups and not from the controls, so UpdateData(true) has to run first, as it
// does in OnApply and OnOK. Without a main window or its options nothing is stored, saved or
// applied.
void TPNRPaths::Commit() {
    THVRMainWin* frame = GetMainWin();
    TOptions* main = frame ? frame->GetOptions() : nullptr;
    if (!main)
        return;
    main->SetAltPnrOptions(m_altera);
    main->SetQuartusPnrOptions(m_quartus);
    main->SetXiPnrOptions(m_xilinx);
    main->SetLatticePnrOptions(m_lattice);
    // The groups are taken from the main options after the setters have run, so what is saved and
    // applied is what was just stored there. The casts give four different group types the one
    // pointer type the list needs.
    for (TOptionBaseClass* group : {static_cast<TOptionBaseClass*>(&main->GetAltPnrOptions()),
                                    static_cast<TOptionBaseClass*>(&main->GetQuartusPnrOptions()),
                                    static_cast<TOptionBaseClass*>(&main->GetXiPnrOptions()),
                                    static_cast<TOptionBaseClass*>(&main->GetLatticePnrOptions())}) {
        group->Save(false, QString());
        group->ApplyToEngine(false);
    }
}
