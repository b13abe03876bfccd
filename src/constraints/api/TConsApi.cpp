/*
 * Keeps three constraint tables bound to one design view and carries edits out of them.
 * RebuildTables binds them, callers then change their records, and Apply transcribes the changes
 * into command lines, runs them and may save a file. Three flags are shared state: m_bTablesReset
 * marks emptied tables, m_bRunning marks commands in progress, and m_bSaveNeeded decides whether
 * Apply offers a save.
 */
#include "constraints/api/TConsApi.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TWaitCursor.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalContentBase.h"
#include "app/toolframe/TDalManager.h"
#include "constraints/api/ConstraintFileRequest.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentView.h"
#include "engine/api/constraint_types.h"
#include "options/TGlobalConOptions.h"
#include "options/TOptions.h"

#include <utility>

const QString TConsApi::kName = QStringLiteral("API Constraint");
const QString TConsApi::kToolName = QStringLiteral("Constraint Tool");

namespace {

// The engine view of a design content that is a view, else NULL.
void* ViewOf(const TDalContentBase* design) {
    return design != nullptr && design->IsView() ? design->GetHierObject() : nullptr;
}

// The lines of a table's changes, appended in their order.
void AppendTranscript(cstr_table* table, QStringList& lines) {
    if (table == nullptr)
        return;
    // The unique_ptr takes over the returned array and frees it once its lines are copied; a null
    // result adds no lines.
    std::unique_ptr<xCArray<xString, const xString&>> transcript(table->transcribe());
    if (!transcript)
        return;
    for (int i = 0; i < transcript->GetSize(); ++i)
        lines.append(QString::fromUtf8(transcript->GetAt(i).c_str()));
}

} // namespace

TConsApi::TConsApi() : TDalApi(kName) {}

// The tables empty their records before they go.
TConsApi::~TConsApi() {
    // Members are destroyed after this body, so the tables are still alive here. The list holds
    // addresses because a unique_ptr cannot be copied into it.
    for (std::unique_ptr<cstr_table>* table : {&m_pPortTable, &m_pInstTable, &m_pNetTable})
        if (*table)
            (*table)->reset_table();
}

TConsApi* TConsApi::Find() {
    TDalManager* manager = GetDalManager();
    return manager != nullptr ? dynamic_cast<TConsApi*>(manager->GetApi(kName)) : nullptr;
}

// Changes only the design pointer. The tables stay bound to the view they had; RebuildTables is
// the call that moves both.
bool TConsApi::SetDesign(TDalContentBase* design) {
    m_pDesign = design;
    return true;
}

cstr_table* TConsApi::GetTable(int objectType) const {
    switch (objectType) {
    case kPortType:
        return m_pPortTable.get();
    case kNetType:
        return m_pNetTable.get();
    case kInstanceType:
        return m_pInstTable.get();
    default:
        return nullptr;
    }
}

void TConsApi::Rebuild(std::unique_ptr<cstr_table>& table, void* view, int type) {
    const auto engineType = static_cast<hier_object_type_t>(type);
    // An existing table is rebound in place, so pointers handed out by GetTable stay valid across
    // rebuilds.
    if (table)
        table->rebuild(view, engineType);
    else
        table = std::make_unique<cstr_table>(view, engineType);
}

bool TConsApi::RebuildTables(TDalContentBase* design) {
    m_pDesign = design;
    // Drops the previous design's records and clock frequency before binding; this does nothing
    // when the tables are already reset.
    ResetTables();
    void* view = ViewOf(design);
    Rebuild(m_pPortTable, view, HIER_PORT);
    Rebuild(m_pInstTable, view, HIER_INSTANCE);
    // The instance table serves instances and views, hence a second rebuild. It can be
    // dereferenced directly because the Rebuild call above creates it when missing.
    m_pInstTable->rebuild(view, HIER_VIEW);
    Rebuild(m_pNetTable, view, HIER_NET);
    // The port table reads the clock and the path delays itself; writing them
    // back would give the engine values nobody set.
    m_bTablesReset = false;
    return true;
}

bool TConsApi::BindPresentDesign() {
    if (TDalContentView* present = GetPresentDesignContent())
        return RebuildTables(present);
    // Without a present design only the pointer moves to the root content; the tables are neither
    // emptied nor rebuilt.
    return SetDesign(GetRootContent());
}

bool TConsApi::ResetTables() {
    // The flag stays up until RebuildTables lowers it, so repeated resets cost nothing and return
    // FALSE.
    if (m_bTablesReset)
        return false;
    for (cstr_table* table : {m_pPortTable.get(), m_pInstTable.get(), m_pNetTable.get()})
        if (table != nullptr) {
            table->reset_table();
            // ReadGlobals takes 0 as no clock, so the old frequency cannot come back as a period.
            table->m_dClockFreq = 0;
        }
    m_bTablesReset = true;
    return true;
}

bool TConsApi::Apply(bool save) {
    const TWaitCursor waitCursor;
    // All three transcripts are gathered before the first command runs, so the commands of one
    // table cannot alter what another transcribes.
    QStringList commands;
    for (cstr_table* table : {m_pPortTable.get(), m_pInstTable.get(), m_pNetTable.get()})
        AppendTranscript(table, commands);
    if (!commands.isEmpty())
        RunCommands(commands, false);
    // The save flag is tested after the commands have run, so a need for saving raised meanwhile
    // is seen.
    if (save && !GetTableReport().isEmpty() && ViewOf(m_pDesign) != nullptr && m_bSaveNeeded)
        if (THVRMainWin* frame = GetMainWin(); frame != nullptr && frame->GetOptions() != nullptr)
            SaveWithDialog(*frame->GetOptions());
    // A cancelled or failed save does not change this result.
    return m_pPortTable && m_pInstTable && m_pNetTable;
}

// The dialog opens at the file the option names. Only a file the engine
// wrote becomes the option's file and an input file; otherwise the save is
// still needed and the next Apply asks again.
bool TConsApi::SaveWithDialog(TOptions& options) {
    TGlobalConOptions& group = options.GetGlobalConOptions();
    const QString current = group.m_constraintFile.GetText();
    const QStringList chosen = TFileChooser::Ask(
        ConstraintFileRequest(QStringLiteral("Saving Constraints File"), current), GetMainWin());
    if (chosen.isEmpty())
        return false;
    const QString path = chosen.first();
    if (!SaveConstraintFile(path, m_pDesign))
        return false;
    if (path != current)
        group.SetConstraintFile(path);
    // Re-saving the listed file is the normal case: no warning about the list.
    options.AddInputFile(path, QStringLiteral("work"), false);
    m_bSaveNeeded = false;
    return true;
}

bool TConsApi::SaveConstraintFile(const QString& path, TDalContentBase* design) {
    // The converted path needs a named variable, since constData points into it until the engine
    // call returns.
    const QByteArray file = ConvertPathSeparators(path).toUtf8();
    return save_constraints(file.constData(), m_pPortTable.get(), ViewOf(design), true);
}

bool TConsApi::DeleteConstraints(const QString& objectName, int objectType) {
    cstr_table* table = GetTable(objectType);
    if (objectName.isEmpty() || table == nullptr)
        return false;
    cstr_list* records = nullptr;
    if (table->Lookup(objectName.toUtf8().constData(), records) && records != nullptr)
        for (auto* node = records->GetHeadNode(); node != nullptr; node = node->next)
            node->value->SetDeleted(true);
    // An object without records also counts as success; FALSE is kept for an empty name or a type
    // that has no table.
    return true;
}

void TConsApi::RunCommands(const QStringList& commands, bool quiet) {
    // The former value is restored afterwards instead of false, so a nested call does not lower
    // the flag while the outer one is still running.
    const bool wasRunning = std::exchange(m_bRunning, true);
    ExecuteCommands(commands, quiet);
    m_bRunning = wasRunning;
}
