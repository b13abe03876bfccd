/*
 * Runs a port page from a table of edits, each tied to a member of the port record, plus one
 * pad-type list. Selecting a port reads its record into m_records once, copies it to m_values and
 * fills the widgets; edits go back through m_values into the record of each target when the
 * selection changes or the page is stored. Storing merges each record with what the port table
 * holds at that moment, because another page may write the same port. Derived pages supply the
 * rows in BuildFields, and those rows decide what is exchanged, copied and written.
 */
#include "constraints/pages/TCnsPortPage.h"

#include "constraints/api/TConsApi.h"
#include "constraints/pages/CnsPortKey.h"
#include "constraints/tree/TCnsTreeNodes.h"
#include "design/browser/TGuiBrowserCtrl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Shared by the edits of AddFieldRow, so their column lines up.
constexpr int kEditWidth = 80;

} // namespace

TCnsPortPage::TCnsPortPage(int templateId, const QString& title, int direction, QWidget* parent)
    : TCnsTreePage(templateId, title, kCnsPorts, parent, direction), m_values(nullptr, QString()),
      m_padTypeText(NoPadType()) {}

TCnsPortPage::~TCnsPortPage() = default;

void TCnsPortPage::BuildControls(int treeId, const QString& listLabel, const QString& groupTitle) {
    auto* layout = new QHBoxLayout(Body());
    BuildTreeColumn(layout, listLabel, treeId, false);
    auto* group = new QGroupBox(groupTitle, Body());
    layout->addWidget(group, 1);
    auto* grid = new QGridLayout(group);
    // Pure virtual, so BuildControls may be called only once the derived part exists, for instance
    // from the derived constructor, and never from the constructor of this class.
    BuildFields(grid);
    // rowCount is the index just past the last row used, so an empty row takes the spare height;
    // column 3, past label, edit and unit, does the same for the width.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(3, 1);
}

QLineEdit* TCnsPortPage::AddFieldRow(QGridLayout* grid, int& row, int id, QString TCnsPortInfo::*field,
                                     QWidget* label, const QString& unit) {
    auto* edit = new QLineEdit(Body());
    edit->setFixedWidth(kEditWidth);
    RegisterControl(id, edit);
    connect(edit, &QLineEdit::textEdited, this, &TCnsPortPage::OnFieldChanged);
    // This entry is what makes the row work: DoDataExchange and CopyPageValues loop over m_fields,
    // so a plain text field needs no other code to be shown, filed and written.
    m_fields.push_back({id, field});
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, Body()), row, 2);
    ++row;
    return edit;
}

QLineEdit* TCnsPortPage::AddFieldRow(QGridLayout* grid, int& row, int id, QString TCnsPortInfo::*field,
                                     const QString& label, const QString& unit) {
    return AddFieldRow(grid, row, id, field, new QLabel(label, Body()), unit);
}

void TCnsPortPage::AddTransitionRows(QGridLayout* grid, int& row, int riseId, int fallId) {
    // Starting at row 3, the heading takes 3, rise 4 and fall 5, and the caller goes on at 6.
    grid->addWidget(new QLabel(QStringLiteral("Max Transition:"), Body()), row++, 0, 1, 3);
    for (const auto& [id, field, text] : {std::tuple{riseId, &TCnsPortInfo::m_strMaxTransRise, "Rise:"},
                                          std::tuple{fallId, &TCnsPortInfo::m_strMaxTransFall, "Fall:"}}) {
        auto* label = new QLabel(QLatin1String(text), Body());
        label->setIndent(16);
        AddFieldRow(grid, row, id, field, label, QStringLiteral("ns"));
    }
}

void TCnsPortPage::AddPlacementRows(QGridLayout* grid, int& row) {
    AddFieldRow(grid, row, kPinLocation, &TCnsPortInfo::m_strPinNumber, QStringLiteral("Pin Location:"),
                QString());
    grid->addWidget(new QLabel(QStringLiteral("Pad Type:"), Body()), row, 0);
    // DoDataExchange uses m_padType without a test, so each page's BuildFields has to call
    // AddPlacementRows before the first exchange. The list is not in m_fields because its one text
    // is stored in either of two record members.
    m_padType = new QComboBox(Body());
    RegisterControl(kPadTypeCombo, m_padType);
    grid->addWidget(m_padType, row, 1, 1, 2);
    connect(m_padType, &QComboBox::activated, this, &TCnsPortPage::OnFieldChanged);
    ++row;
}

// A fill is never the user's edit: the fields are filled with their signals held.
void TCnsPortPage::DoDataExchange(bool save) {
    TCnsTreePage::DoDataExchange(save);
    for (const TField& field : m_fields) {
        auto* edit = qobject_cast<QLineEdit*>(GetControl(field.id));
        if (save) {
            m_values.*field.field = edit->text();
        } else if (edit->text() != m_values.*field.field) {
            const QSignalBlocker blocker(edit);
            edit->setText(m_values.*field.field);
        }
    }
    if (save) {
        // A pad the list does not offer (another target library) stays as stored.
        if (m_padType->currentIndex() >= 0)
            m_padTypeText = m_padType->currentText();
        return;
    }
    const QSignalBlocker blocker(m_padType);
    // A name missing from the list gives -1 and shows nothing selected; the save branch then keeps
    // m_padTypeText unchanged.
    m_padType->setCurrentIndex(m_padType->findText(m_padTypeText));
}

bool TCnsPortPage::OnInitDialog() {
    TCnsTreePage::OnInitDialog();
    UpdateData(false);
    return true;
}

void TCnsPortPage::CopyPageValues(const TCnsPortInfo& from, TCnsPortInfo& to) const {
    // Only members with a row on this page are copied. Owner, name, pad and buffer signal stay as
    // they are in the target, so callers handle the pad pair themselves.
    for (const TField& field : m_fields)
        to.*field.field = from.*field.field;
}

void TCnsPortPage::ClearFields() {
    m_values = TCnsPortInfo(nullptr, QString());
    m_padTypeText = NoPadType();
    // Callers that still need the selection must copy it first, as OnDeleteConstraints does.
    m_selection.clear();
}

QString TCnsPortPage::RecordKey(const TGuiBrowserNode* node) const {
    return CnsPortKey(node, GetDesign());
}

bool TCnsPortPage::OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) {
    // The commit has to precede ClearFields, which empties the very selection and values it files.
    if (IsEdited())
        CommitEdits();
    ClearFields();
    // The first node alone decides what is shown, but the whole selection is kept and takes the
    // edits.
    TGuiBrowserNode* node = nodes.isEmpty() ? nullptr : nodes.first();
    TDalContentBase* content = CnsNodeContent(node);
    if (content == nullptr || !content->IsPinOrPort()) {
        UpdateData(false);
        return false;
    }
    if (content->IsBus() && !CnsBusMembers(node).isEmpty()) {
        // Only the display moves to the first member; m_selection keeps the bus node, which
        // Targets turns into its members.
        node = node->GetChild(0);
        content = CnsNodeContent(node);
    }
    const QString key = RecordKey(node);
    if (key.isEmpty() || !ShowRecord(content, key))
        return false;
    m_selection = nodes;
    UpdateData(false);
    return true;
}

TCnsPortInfo* TCnsPortPage::FindOrReadRecord(TDalContentBase* content, const QString& key) {
    // A record already held wins over the table, so edits not stored yet reappear when the port is
    // selected again. The map owns the record, and the returned pointer is good until that entry
    // is erased or the map cleared.
    auto found = m_records.find(key);
    if (found != m_records.end())
        return found->second.get();
    std::unique_ptr<TCnsPortInfo> record = CreatePortInfo(content, key);
    if (!record)
        return nullptr;
    if (TConsApi* api = GetConsApi())
        api->ReadPort(*record);
    return m_records.emplace(key, std::move(record)).first->second.get();
}

// A pad is shown before a buffer signal; the list offers the buffers of the
// page's direction, or the bidirectional ones.
bool TCnsPortPage::ShowRecord(TDalContentBase* content, const QString& key) {
    const TCnsPortInfo* record = FindOrReadRecord(content, key);
    if (record == nullptr)
        return false;
    CopyPageValues(*record, m_values);
    m_padTypeText = PadTypeText(record->m_strPad, record->m_strBufferSig);
    // Page directions 0 and 1 equal kInputPads and kOutputPads, so the direction serves as the
    // kind: a record of direction 0 on page 0 lists input buffers, and any mismatch lists the
    // bidirectional ones. The refill drops the current item, so the caller's UpdateData(false) has
    // to follow to select m_padTypeText.
    FillPadTypeCombo(record->GetDirection() == GetDirection() ? GetDirection() : kBidirPads);
    return true;
}

QList<TGuiBrowserNode*> TCnsPortPage::Targets() const {
    return CnsObjectNodes(m_selection, &TDalContentBase::IsPinOrPort);
}

void TCnsPortPage::CommitEdits() {
    UpdateData(true);
    ApplyFieldsToRecords(Targets());
    // Cleared last, once the values are in the records; otherwise the next selection change would
    // file them again.
    SetEdited(false);
}

// Every target takes all the page's values, the untouched ones too. A record
// made here is read from the table first, so that what this page does not
// show (the other side of a bidirectional port) stays as stored.
void TCnsPortPage::ApplyFieldsToRecords(const QList<TGuiBrowserNode*>& targets) {
    // Built once before the loop, so the cell is looked up in the library once however many ports
    // are selected.
    const TPadChoice pad(m_padTypeText);
    for (TGuiBrowserNode* node : targets) {
        TDalContentBase* content = CnsNodeContent(node);
        if (content == nullptr || !content->IsPinOrPort())
            continue;
        const QString key = RecordKey(node);
        if (key.isEmpty())
            break;
        TCnsPortInfo* record = FindOrReadRecord(content, key);
        if (record == nullptr)
            continue;
        CopyPageValues(m_values, *record);
        pad.ApplyTo(record->m_strPad, record->m_strBufferSig);
    }
}

bool TCnsPortPage::StorePage() {
    // The commit reads the widgets, so it needs a created window; with no edits pending the
    // records are already up to date.
    if (IsEdited() && IsWindowCreated())
        CommitEdits();
    if (TConsApi* api = GetConsApi())
        for (const auto& [key, record] : m_records)
            WriteRecord(*api, *record);
    return true;
}

// What the page does not edit is written as the table holds it now: the other
// page may have changed a bidirectional port since this record was read.
void TCnsPortPage::WriteRecord(TConsApi& api, const TCnsPortInfo& record) const {
    // Starts from a fresh record for the same port and lays this page's values over it. If the
    // table gained a value in a member without a row here, that value survives, while writing the
    // cached record whole would put the older one back.
    std::unique_ptr<TCnsPortInfo> current = CreatePortInfo(record.GetOwner(), record.GetName());
    if (!current) {
        api.WritePort(record);
        return;
    }
    api.ReadPort(*current);
    CopyPageValues(record, *current);
    // CopyPageValues covers the rows only, so the pad pair is carried over separately.
    current->m_strPad = record.m_strPad;
    current->m_strBufferSig = record.m_strBufferSig;
    api.WritePort(*current);
}

// The targets' records go and every record of theirs in the port table is
// marked deleted; the empty fields stay for the still selected ports.
void TCnsPortPage::OnDeleteConstraints() {
    TConsApi* api = GetConsApi();
    for (TGuiBrowserNode* node : Targets()) {
        const QString key = RecordKey(node);
        if (key.isEmpty())
            return;
        // With the entry gone, the next look at this port reads the table again instead of the
        // deleted values.
        m_records.erase(key);
        if (api != nullptr)
            api->DeleteConstraints(key, TConsApi::kPortType);
    }
    // ClearFields empties m_selection, so the ports are kept aside and put back to stay the
    // targets of later edits.
    const QList<TGuiBrowserNode*> selection = m_selection;
    ClearFields();
    m_selection = selection;
    UpdateData(false);
    // Makes the next store or selection change commit, so the emptied fields are filed for these
    // ports; the widgets must be cleared before that, as the line above does.
    SetEdited(true);
    SetPageModified(true);
}
