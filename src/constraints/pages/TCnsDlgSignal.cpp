/*
 * Edits the constraints of the nets picked in a tree: two check boxes and a maximum fanout. Values
 * travel in two hops, from the widgets to m_fields in DoDataExchange and from m_fields to the
 * keyed m_records in ApplyFieldsToRecords, and come back the other way when a net is shown.
 * OnSelectionChanged and StorePage both run CommitEdits first, because the widgets and m_fields
 * serve one selection at a time. StorePage then hands the records to the constraint API.
 */
#include "constraints/pages/TCnsDlgSignal.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalContentBase.h"
#include "constraints/api/TConsApi.h"
#include "constraints/pages/CnsPortKey.h"
#include "constraints/tree/TCnsTreeNodes.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "options/TOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

bool IsNetNode(const TGuiBrowserNode* node) {
    const TDalContentBase* content = CnsNodeContent(node);
    return content != nullptr && content->IsNet();
}

QList<TGuiBrowserNode*> NetNodes(const QList<TGuiBrowserNode*>& nodes) {
    return CnsObjectNodes(nodes, &TDalContentBase::IsNet);
}

// Copies the three constraints and nothing else, so a record keeps its own owner and name when
// m_fields, which has neither, is copied over it.
void CopyConstraints(const TCnsSignalInfo& from, TCnsSignalInfo& to) {
    to.m_bLowSkew = from.m_bLowSkew;
    to.m_bPreserveSignal = from.m_bPreserveSignal;
    to.m_strMaxFanout = from.m_strMaxFanout;
}

} // namespace

TCnsDlgSignal::TCnsDlgSignal(QWidget* parent)
    : TCnsTreePage(kTemplateId, QStringLiteral("Signal"), kCnsNets, parent) {
    auto* layout = new QHBoxLayout(Body());
    BuildTreeColumn(layout, QStringLiteral("Signals"), kTree);
    BuildFields(layout);
}

TCnsDlgSignal::~TCnsDlgSignal() = default;

void TCnsDlgSignal::BuildFields(QBoxLayout* layout) {
    auto* frame = new QGroupBox(QStringLiteral("Signal Constraints"), Body());
    layout->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    const std::pair<int, const char*> checks[] = {{kPreserveSignal, "&Preserve Signal"},
                                                  {kLowSkew, "Assign to LowSkew"}};
    int row = 0;
    for (const auto& [id, text] : checks) {
        auto* check = new QCheckBox(QLatin1String(text), frame);
        RegisterControl(id, check);
        grid->addWidget(check, row++, 0, 1, 2);
        // clicked, like textEdited below, comes only from the user's action and not from
        // setChecked or setText, so filling the page does not count as an edit.
        connect(check, &QCheckBox::clicked, this, &TCnsDlgSignal::OnFieldChanged);
    }
    grid->addWidget(new QLabel(QStringLiteral("Max Fanout:"), frame), row, 0);
    auto* fanout = new QLineEdit(frame);
    RegisterControl(kMaxFanout, fanout);
    grid->addWidget(fanout, row, 1);
    connect(fanout, &QLineEdit::textEdited, this, &TCnsDlgSignal::OnFieldChanged);
    // The boxes took rows 0 and 1 and the fanout row 2, so the empty row 3 takes the spare height.
    grid->setRowStretch(row + 1, 1);
}

QString TCnsDlgSignal::GetHelpText() const {
    return QStringLiteral("Specify which signals are to be preserved during optimization.");
}

bool TCnsDlgSignal::IsLowSkewFamily(const QString& family) {
    // "VIRTEX2" is cut to "VIRTEX" and matches; a name shorter than six characters, or an empty
    // one, cannot match.
    return family.left(6).compare(QLatin1String("virtex"), Qt::CaseInsensitive) == 0;
}

void TCnsDlgSignal::DoDataExchange(bool save) {
    TCnsTreePage::DoDataExchange(save);
    // Each control id is paired with the address of its flag in m_fields, so both directions of
    // the exchange run over the same table.
    const std::pair<int, bool*> checks[] = {{kPreserveSignal, &m_fields.m_bPreserveSignal},
                                            {kLowSkew, &m_fields.m_bLowSkew}};
    auto* fanout = qobject_cast<QLineEdit*>(GetControl(kMaxFanout));
    if (save) {
        for (const auto& [id, flag] : checks)
            *flag = qobject_cast<QCheckBox*>(GetControl(id))->isChecked();
        m_fields.m_strMaxFanout = fanout->text();
        return;
    }
    for (const auto& [id, flag] : checks) {
        auto* check = qobject_cast<QCheckBox*>(GetControl(id));
        const QSignalBlocker quiet(check);
        check->setChecked(*flag);
    }
    const QSignalBlocker quiet(fanout);
    fanout->setText(m_fields.m_strMaxFanout);
}

bool TCnsDlgSignal::OnSetActive() {
    if (IsRefreshPending())
        RefreshPage();
    THVRMainWin* frame = GetMainWin();
    const TOptions* options = frame != nullptr ? frame->GetOptions() : nullptr;
    // Worked out again at each activation, so a changed family shows when the page is next
    // entered. With no main window or no options the box is disabled.
    EnableControl(kLowSkew, options != nullptr && IsLowSkewFamily(options->GetFamily()));
    return TCnsTreePage::OnSetActive();
}

void TCnsDlgSignal::ClearFields() {
    // Takes the cleared values from a fresh record. m_selection is left alone, which
    // OnDeleteConstraints relies on.
    CopyConstraints(TCnsSignalInfo(nullptr, QString()), m_fields);
}

QString TCnsDlgSignal::RecordKey(const TGuiBrowserNode* node) const {
    const TDalContentBase* content = CnsNodeContent(node);
    if (content == nullptr || !content->IsNet() || content->IsBus())
        return QString();
    return CnsPortKey(node, GetDesign());
}

// A bus shows its first member's record.
bool TCnsDlgSignal::OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) {
    // Must come first: the widgets still hold the values of the old m_selection, and the lines
    // below overwrite both.
    CommitEdits();
    ClearFields();
    if (nodes.isEmpty())
        return false;
    TGuiBrowserNode* node = nodes.first();
    // For a node that is not a net the widgets are emptied and the selection dropped, so a later
    // commit finds no net to file values under.
    if (!IsNetNode(node)) {
        SetEdited(false);
        UpdateData(false);
        m_selection.clear();
        return false;
    }
    // RecordKey gives a bus no key, so the first member is looked up instead. m_selection below
    // still takes the bus itself, and a commit then reaches its members.
    if (CnsNodeContent(node)->IsBus() && !CnsBusMembers(node).isEmpty())
        node = node->GetChild(0);
    const QString key = RecordKey(node);
    if (key.isEmpty())
        return false;
    ShowRecord(CnsNodeContent(node), key);
    m_selection = nodes;
    UpdateData(false);
    return true;
}

void TCnsDlgSignal::ShowRecord(TDalContentBase* content, const QString& key) {
    const auto read = [](TConsApi& api, TCnsSignalInfo& record) { api.ReadSignal(record); };
    // Only the constraints reach m_fields; the record itself belongs to m_records.
    CopyConstraints(RecordToShow(m_records, content, key, read), m_fields);
}

void TCnsDlgSignal::CommitEdits() {
    UpdateData(true);
    ApplyFieldsToRecords(NetNodes(m_selection));
}

void TCnsDlgSignal::ApplyFieldsToRecords(const QList<TGuiBrowserNode*>& nodes) {
    ApplyToRecords(m_records, nodes, [this](TCnsSignalInfo& record) { CopyConstraints(m_fields, record); });
}

bool TCnsDlgSignal::StorePage() {
    // Runs without asking whether anything was edited, so the widgets must always match
    // m_selection when a store begins.
    CommitEdits();
    if (TConsApi* api = GetConsApi())
        for (const auto& [key, record] : m_records)
            api->WriteSignal(*record);
    return true;
}

void TCnsDlgSignal::OnDeleteConstraints() {
    ClearFields();
    DeleteRecords(m_records, NetNodes(m_selection), TConsApi::kNetType);
    // Needed before any store: CommitEdits reads the widgets back, and old text left in them would
    // be filed again for the nets just deleted.
    UpdateData(false);
    SetPageModified(true);
}
