/*
 * Ties one widget module to one design content: it names and makes the module, fills it, shows it,
 * and turns the widget's picks and selections back into contents. Every command goes to the widget
 * as text through the manager. LoadContent first tries to open a module the widget already lists
 * under the built name; otherwise Load creates it, lets the subclass's LoadContents fill it, then
 * shows, fits and highlights it. These steps share the root, the last built name and the flag for
 * being in the widget, and a null root means that nothing is loaded.
 */
#include "schematic/TNLViewCtrlModule.h"

#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TWaitCursor.h"
#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalManager.h"
#include "design/content/ObjectIds.h"
#include "design/content/TDalContentView.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewCtrlOwner.h"
#include "schematic/TNLViewModuleManager.h"
#include "schematic/symlib/SymbolLibraries.h"

namespace {

// A " {}" after a "module list" item belongs to the widget, not the name.
constexpr QStringView kEmptyTail = u" {}";
// The pick distance of the tooltip's object query.
constexpr short kPointInfoRadius = 2;

} // namespace

// Both callbacks capture this and reach the manager through m_control, so no command may be sent
// while the members are still being built.
TNLViewCtrlModule::TNLViewCtrlModule(TNLViewCtrl* control, TDalContentBase* root, TNLViewCtrlModule* linked)
    : m_symbols(m_texts,
                [this](const QString& command, QString* answer) { return SendToWidget(command, answer); }),
      m_loader(m_context, m_texts, m_symbols,
               [this](const QString& command, QString* answer) { return SendToWidget(command, answer); }),
      m_control(control), m_root(root), m_linked(linked) {}

TNLViewCtrlModule::~TNLViewCtrlModule() {
    ClearWidgetModules();
}

TNLViewModuleManager& TNLViewCtrlModule::Manager() const {
    return m_control->GetModuleManager();
}

int TNLViewCtrlModule::SendCommand(const QString& command) {
    return Manager().SendCommand(command);
}

int TNLViewCtrlModule::SendCommandWithReply(const QString& command, QString& answer) {
    return Manager().SendCommand(command, &answer);
}

bool TNLViewCtrlModule::SendToWidget(const QString& command, QString* answer) {
    return Manager().SendCommand(command, answer) != 0;
}

// Copies what shapes names and texts into the shared context. It runs before each name is built
// and before each load, so a toggle made in between is taken up.
void TNLViewCtrlModule::RefreshTextContext() {
    m_context.expandBuses = m_control->GetExpandBuses() != 0;
    m_context.showHierarchy = Manager().IsShowHierarchy();
    m_context.multipage = IsMultiPage();
    m_context.traceModule = HasMode();
    m_context.rootInstance = GetRootInstance();
    // The header counts only when the manager has at least one line for the object; otherwise the
    // text is empty.
    m_context.infoHeader = [this](const TDalContentBase* object) {
        QStringList lines;
        QString header;
        return Manager().GetInfoLines(object, lines, header) > 0 ? header : QString();
    };
}

// LoadContents fetches the loader here each time instead of using m_loader directly, because the
// context and the grouping of bused instances are read anew from the control.
TNLViewLoader& TNLViewCtrlModule::PrepareLoader() {
    RefreshTextContext();
    m_loader.SetAutoGroup(m_control->GetAutoGroupBusedInstances() != 0);
    return m_loader;
}

bool TNLViewCtrlModule::LoadInto(TDalContentBase* content) {
    m_root = content;
    return Load();
}

// Runs the steps in order, each only if the one before it succeeded. Clear deletes nothing here;
// it only confirms the root.
bool TNLViewCtrlModule::Load() {
    TWaitCursor wait;
    bool ok = false;
    {
        // The batch covers the many commands of the load itself and ends with this block, before
        // the final fit and the highlight.
        const TNLViewCtrl::CommandBatch batch(*m_control);
        ok = CreateWidgetModule(m_root) && Clear() && LoadContents() && ShowLoaded();
    }
    if (ok) {
        SendCommand(QStringLiteral("fullfit"));
        ok = HighlightAfterLoad();
    }
    // The message needs the root's path, so a failed CreateWidgetModule or ShowLoaded, which both
    // reset the root, ends without it. A LoadContents that fails keeps the root and is reported.
    if (!ok && m_root)
        TMessageReporter::Warning(QStringLiteral("Error Loading Schematic ") + m_root->GetPath(true),
                                  m_control);
    return ok;
}

bool TNLViewCtrlModule::CreateWidgetModule(TDalContentBase* content) {
    TWaitCursor wait;
    if (!content) {
        m_root = nullptr;
        return false;
    }
    // The remembered library may belong to the former root, so it is dropped before
    // GetSymbolLibrary asks again.
    m_symbolLibrary.Forget();
    // Set before the command is put together, since both the module name and the symbol library
    // are worked out from m_root.
    m_root = content;
    QString command = QStringLiteral("module new ") + GetModuleName();
    if (!IsMultiPage())
        command += QStringLiteral(" -nosplit");
    const QString library = GetSymbolLibrary();
    // Tells of the design's own library only; finding generic.sym does not count.
    m_context.hasSymbolLibrary = !library.isEmpty();
    // The design's library is named ahead of the generic one, and a path that was not found is
    // left out. With both, the command ends in two -symlib options.
    for (const QString& symlib : {library, ResolveSymbolLibrary(QStringLiteral("generic.sym"))})
        if (!symlib.isEmpty())
            command += QStringLiteral(" -symlib \"") + symlib + QLatin1Char('"');
    if (SendCommand(command)) {
        m_inWidget = true;
        return true;
    }
    m_root = nullptr;
    SetDocumentInvalid(true);
    return false;
}

QString TNLViewCtrlModule::GetSymbolLibrary() {
    // A bare name given with the schematic is looked up like any library name.
    return m_symbolLibrary.Get(ResolveSymbolLibrary(m_control->GetSymbolLibraryName()), m_root);
}

// The document becomes valid only after both "show" and "fullfit" succeed. If either fails, the
// widget module is deleted and the root dropped, so nothing half shown remains.
bool TNLViewCtrlModule::ShowLoaded() {
    const bool shown = SendCommand(QStringLiteral("show"));
    if (shown && m_root)
        m_control->SetSheetTitle(SheetTitleOf(*m_root));
    if (shown && SendCommand(QStringLiteral("fullfit"))) {
        SetDocumentInvalid(false);
        return true;
    }
    ClearWidgetModules();
    return false;
}

// A sheet names its design as a designer reads it, "demo_top (rtl)", or
// the instance or file shown.
QString TNLViewCtrlModule::SheetTitleOf(const TDalContentBase& root) {
    // A view without an owning cell falls through to its plain name.
    if (root.IsView())
        if (const TDalContentCell* cell = static_cast<const TDalContentView&>(root).GetOwner())
            return QStringLiteral("%1 (%2)").arg(cell->GetName(), root.GetName());
    return root.GetName();
}

// The common end of a fresh load and of opening a module the widget already has. It answers true
// whatever the commands return, so a failed label or highlight does not make the load fail.
bool TNLViewCtrlModule::HighlightAfterLoad() {
    // A module made from a highlight (the critical path's trace schematic)
    // names its instances with their delays as the highlighted module did.
    for (const TDalContentBase* object : Manager().GetHighlightedObjects())
        if (const QString command = Manager().DelayLabelCommand(*object, m_root); !command.isEmpty())
            SendCommand(command);
    ShowHighlight();
    TNLViewCtrlOwner* owner = m_control->GetOwner();
    if (owner)
        owner->OnModuleShown();
    // CanOpenUp may create the linked module one level up as a side effect. The owner is optional,
    // but the widget's up mark is set with or without one.
    m_control->SetHierarchygoup(CanOpenUp() ? 1 : 0);
    if (owner)
        owner->RefreshFrameTitle();
    return true;
}

bool TNLViewCtrlModule::Reload() {
    if (!m_root)
        return false;
    // Read before Resolve, because the warning still needs the path when the root can no longer be
    // resolved.
    const QString path = m_root->GetPath(false);
    if (!m_root->Resolve()) {
        SetDocumentInvalid(true);
        TMessageReporter::Warning(QStringLiteral("Error Re-Loading Schematic ") + path, m_control);
        return false;
    }
    // A name changed by a view-mode toggle leaves no stale widget module behind.
    const QString previousName = m_nameText;
    ForgetLoadedSymbols();
    SendCommand(QStringLiteral("clear"));
    Manager().ClearHighlightedObjects();
    // BuildModuleName overwrites m_nameText, which is why the old name was copied beforehand. The
    // old module is deleted only if the name really differs.
    if (!previousName.isEmpty() && previousName != BuildModuleName(m_root))
        SendCommand(QStringLiteral("module delete {") + previousName + QLatin1Char('}'));
    // Valid before the widget module is made: a grey schematic names no
    // symbol library.
    SetDocumentInvalid(false);
    const bool ok = Load();
    ShowHighlight();
    return ok;
}

void TNLViewCtrlModule::ClearWidgetModules() {
    if (m_inWidget) {
        // "clear" empties the widget's current module: only this module's own.
        if (Manager().GetCurrentModule() == this)
            SendCommand(QStringLiteral("clear"));
        QString answer;
        SendCommandWithReply(QStringLiteral("module list"), answer);
        SendCommandWithReply(QStringLiteral("module delete {") + GetModuleName() + QLatin1Char('}'), answer);
        SendCommandWithReply(QStringLiteral("module list"), answer);
        m_inWidget = false;
    }
    // The root is dropped last, since the delete command above builds the module's name from it.
    ForgetLoadedSymbols();
    m_root = nullptr;
}

// Clears nothing in spite of its name: it answers whether there is a root to work on, which Load
// uses as a guard.
bool TNLViewCtrlModule::Clear() {
    return m_root != nullptr;
}

bool TNLViewCtrlModule::IsMultiPage() const {
    return Manager().IsMultiPage();
}

QString TNLViewCtrlModule::GetModuleName() {
    return BuildModuleName(m_root);
}

// Also remembers the name, so that Reload can tell whether a changed setting has renamed the
// module.
QString TNLViewCtrlModule::BuildModuleName(const TDalContentBase* content) {
    RefreshTextContext();
    m_nameText = m_texts.BuildModuleName(content);
    return m_nameText;
}

bool TNLViewCtrlModule::LoadContent(TDalContentBase* content) {
    TWaitCursor wait;
    if (!content)
        return false;
    // Two answers are kept apart: ok is false when a command failed, while found is false when the
    // widget does not list the name. Only ok without found leads to a fresh load.
    bool found = false;
    bool ok = OpenByName(found, BuildModuleName(content));
    if (ok && !found)
        ok = LoadInto(content);
    if (!ok)
        m_root = nullptr;
    return ok;
}

bool TNLViewCtrlModule::OpenByName(bool& found, const QString& name) {
    QString answer;
    if (!SendCommandWithReply(QStringLiteral("module list"), answer)) {
        m_root = nullptr;
        return false;
    }
    found = false;
    for (QString item : TNLViewCtrl::SplitList(answer)) {
        // The widget's mark is cut before comparing: "top {}" has 6 characters, loses 3 and
        // becomes "top". The whole name must then match, not just a part of it.
        if (item.endsWith(kEmptyTail))
            item.chop(kEmptyTail.size());
        found = item == name;
        if (found)
            break;
    }
    // A name that is not listed is no failure; the caller sees it in found.
    if (!found)
        return true;
    if (!SendCommand(QStringLiteral("module open ") + name))
        return false;
    m_inWidget = true;
    return HighlightAfterLoad();
}

bool TNLViewCtrlModule::ReopenInWidget() {
    if (!m_root)
        return false;
    bool found = false;
    return OpenByName(found, BuildModuleName(m_root));
}

void TNLViewCtrlModule::SetDocumentInvalid(bool invalid) {
    if (TNLViewCtrlOwner* owner = m_control->GetOwner())
        owner->SetDocumentInvalid(invalid);
}

// The manager adopts the new module, and this one only points to it.
TNLViewCtrlModule* TNLViewCtrlModule::CreateLinkedModule(TDalContentBase* content) {
    return Manager().Adopt(m_control->NewModule(content, this));
}

// Makes the module one level up on first use and remembers it. ResetCache forgets the pointer
// without deleting the module, so the next call makes another.
TNLViewCtrlModule* TNLViewCtrlModule::GetUpModule() {
    if (!m_linked && m_root)
        m_linked = CreateLinkedModule(GetUpContent());
    return m_linked;
}

void TNLViewCtrlModule::ResetCache() {
    m_linked = nullptr;
}

// The linked module alone is not enough: one may have been given to the constructor although the
// root has nothing above it.
bool TNLViewCtrlModule::CanOpenUp() {
    return m_root && GetUpModule() && GetUpContent();
}

TDalContentBase* TNLViewCtrlModule::GetUpContent() const {
    return m_root ? m_root->GetOwner() : nullptr;
}

// A module with a mode shows its openable instances as hierarchy even when the setting is off.
bool TNLViewCtrlModule::ShowAsHierarchy(const TDalContentBase* instance) const {
    return (Manager().IsShowHierarchy() || HasMode()) && instance && instance->IsOpenable();
}

// The base class makes no trace module, so callers must expect null.
TNLViewCtrlModule* TNLViewCtrlModule::CreateTraceModule(const TDalContentArray<>&, int) {
    return nullptr;
}

// Takes ownership of a content made from a widget answer. Callers go on with the returned pointer
// only, as the one passed in has been moved away.
TDalContentBase* TNLViewCtrlModule::Keep(std::unique_ptr<TDalContentBase> content) {
    if (TDalContentCache::Current() != nullptr)
        return AddCachedContent(std::move(content));
    // Without the program's content store the module keeps what it made.
    m_kept.push_back(std::move(content));
    return m_kept.back().get();
}

void TNLViewCtrlModule::ShowHighlight() {
    if (Manager().IsGreyMode())
        return;
    // Starts from an empty highlight, appends object by object without drawing, and updates once
    // at the end. Three objects with ids take five commands; an object without an id under this
    // root is skipped.
    SendCommand(QStringLiteral("highlight -noupdate -itemized {}"));
    for (const TDalContentBase* object : Manager().GetHighlightedObjects()) {
        const QString id = object->GetObjectId(m_root);
        if (!id.isEmpty())
            SendCommand(QStringLiteral("highlight -itemized -noupdate -append  {") + id + QLatin1Char('}'));
    }
    SendCommand(QStringLiteral("highlight -update"));
}

// Radius 0 uses the pick distance the widget already has. Another radius is set for this one pick
// and put back before any return, so a failed pick does not change later ones.
TDalContentBase* TNLViewCtrlModule::PickAt(const QPoint& point, short radius) {
    if (!m_root)
        return nullptr;
    const short saved = m_control->GetCloseenough();
    if (radius != 0)
        m_control->SetCloseenough(radius);
    QString answer;
    const int status =
        SendCommandWithReply(QStringLiteral("pick * %1 %2").arg(point.x()).arg(point.y()), answer);
    if (radius != 0)
        m_control->SetCloseenough(saved);
    if (!status || answer.isEmpty())
        return nullptr;
    TDalOwnedContents found;
    CreateContentsFromObjectId(m_root, found, answer);
    // Only the first content is kept; the others are destroyed together with found.
    return found.empty() ? nullptr : Keep(std::move(found.front()));
}

// Sends one command per kind and joins the answers into one list: "a b" and "c" become "a b c ".
// If one kind fails, nothing is collected and out stays as it was.
void TNLViewCtrlModule::PickRects(TDalContentArray<>& out, const QStringList& kinds, const QPoint& corner1,
                                  const QPoint& corner2) {
    QString joined;
    for (const QString& kind : kinds) {
        QString answer;
        const QString command = QStringLiteral("pickrect %1 %2 %3 %4 %5")
                                    .arg(kind)
                                    .arg(corner1.x())
                                    .arg(corner1.y())
                                    .arg(corner2.x())
                                    .arg(corner2.y());
        if (!SendCommandWithReply(command, answer))
            return;
        joined += answer + QLatin1Char(' ');
    }
    CollectPickedObjects(joined, out);
}

// Takes ports, port buses and instances, not nets or pins. An area without any of them clears the
// selection, because CenterObjects is then given an empty list.
void TNLViewCtrlModule::SelectArea(const QPoint& corner1, const QPoint& corner2) {
    TDalContentArray<> picked;
    PickRects(picked, {QStringLiteral("port"), QStringLiteral("portBus"), QStringLiteral("inst")}, corner1,
              corner2);
    CenterObjects(picked, false);
}

void TNLViewCtrlModule::SelectObject(TDalContentBase* content, bool centre) {
    TDalContentArray<> objects;
    objects.Add(content);
    CenterObjects(objects, centre);
}

void TNLViewCtrlModule::CenterObjects(const TDalContentArray<>& objects, bool centre) {
    if (Manager().IsGreyMode())
        return;
    QString first;
    const QString list = Manager().GetObjectIdList(objects, first);
    // While this is set, GetSelectedObjects returns at once, so nothing that runs during the
    // command reads a selection still being changed.
    m_selecting = 1;
    const bool ok =
        SendCommand(QStringLiteral("selection ") +
                    (list.isEmpty() ? QStringLiteral("{}") : QStringLiteral("-itemized ") + list)) != 0;
    // If the widget refuses the list, the selection is emptied instead. The inner call has an
    // empty list, so it cannot repeat itself, and the centring below is skipped because ok is
    // false.
    if (!ok && !list.isEmpty())
        CenterObjects(TDalContentArray<>(), false);
    if (ok && centre) {
        // One object is centred by its id, several as a list; without any id there is nothing to
        // centre.
        if (objects.GetSize() == 1 && !first.isEmpty())
            SendCommand(QStringLiteral("center {") + first + QStringLiteral("} "));
        else if (!list.isEmpty())
            SendCommand(QStringLiteral("center_objects -itemized ") + list);
    }
    m_selecting = 0;
}

void TNLViewCtrlModule::CollectPickedObjects(const QString& answer, TDalContentArray<>& out) {
    if (!m_root)
        return;
    // One item may stand for several contents, and each is added to what out already holds.
    for (const QString& item : TNLViewCtrl::SplitList(answer)) {
        TDalOwnedContents found;
        CreateContentsFromObjectId(m_root, found, item);
        for (std::unique_ptr<TDalContentBase>& content : found)
            if (TDalContentBase* kept = Keep(std::move(content)))
                out.Add(kept);
    }
}

void TNLViewCtrlModule::GetSelectedObjects(TDalContentArray<>& out) {
    if (m_selecting)
        return;
    QString answer;
    if (SendCommandWithReply(QStringLiteral("selection"), answer) && !answer.isEmpty())
        CollectPickedObjects(answer, out);
}

// Answers null for several selected objects just as for none.
TDalContentBase* TNLViewCtrlModule::GetSelectedObject() {
    TDalContentArray<> selected;
    GetSelectedObjects(selected);
    return selected.GetSize() == 1 ? selected.GetAt(0) : nullptr;
}

// Adds the selected objects that pass the filters to out, and narrows the widget's selection to
// them. With a port and a net selected and the net filter off, out gains the port and only the
// port stays selected.
void TNLViewCtrlModule::GetFilteredSelection(TDalContentArray<>& out) {
    TDalContentArray<> selected;
    GetSelectedObjects(selected);
    const TSchViewOpts* settings = Manager().GetSettingsSource();
    // Without settings every filter lets its kind pass.
    const auto filter = [settings](TSchViewOpts::Key key) { return !settings || settings->GetInt(key) != 0; };
    TDalContentArray<> kept;
    for (TDalContentBase* object : selected) {
        // Libraries, cells and views have no filter and are kept. An object of none of these kinds
        // is dropped.
        const bool keep = object->IsLibrary() || object->IsCell() || object->IsView() ||
                          (object->IsPort() && filter(TSchViewOpts::kSelectPorts)) ||
                          (object->IsNet() && filter(TSchViewOpts::kSelectNets)) ||
                          (object->IsInstance() && filter(TSchViewOpts::kSelectInstances)) ||
                          (object->IsPin() && filter(TSchViewOpts::kSelectPins));
        if (keep)
            kept.Add(object);
    }
    // With nothing selected there is nothing to narrow. If objects were selected but none passed,
    // the empty list below clears the selection.
    if (selected.IsEmpty())
        return;
    out.Append(kept);
    CenterObjects(kept, false);
}

int TNLViewCtrlModule::GetPointInfo(QStringList& lines, const QPoint& point) {
    lines.clear();
    const TSchViewOpts* settings = Manager().GetSettingsSource();
    const TDalManager* registry = GetDalManager();
    if (Manager().IsGreyMode() || !settings || !settings->GetInt(TSchViewOpts::kQueryMode) || !registry ||
        registry->IsLocked()) {
        // Forgetting the object makes the next query build its lines anew once querying is
        // possible again.
        m_pointObject = nullptr;
        return 0;
    }
    TDalContentBase* object = PickAt(point, kPointInfoRadius);
    if (!object)
        return 0;
    // While the pointer rests on the same object, the remembered lines are given again without
    // asking the object or the manager.
    if (m_pointObject && m_pointObject->Compare(object, false) == 0) {
        lines = m_pointLines;
        return static_cast<int>(lines.size());
    }
    if (!object->AppendInfoText(lines, settings->GetShowAttribute() != 0))
        return 0;
    QStringList recorded;
    QString header;
    // The manager's lines follow the object's own; the header is not used here.
    if (Manager().GetInfoLines(object, recorded, header) > 0)
        lines << recorded;
    // Remembered only now, so an object that gave no text is asked again next time.
    m_pointObject = object;
    m_pointLines = lines;
    return static_cast<int>(lines.size());
}

void TNLViewCtrlModule::Rebuild() {
    if (!m_root)
        return;
    // The control is updated even if the reload fails, and "redraw" is sent unless the schematic
    // is in grey mode.
    Reload();
    m_control->Update();
    if (!Manager().IsGreyMode())
        SendCommand(QStringLiteral("redraw"));
}

// Without openable instances ShowAsHierarchy is false for every instance whatever the setting, so
// the reload is spared.
void TNLViewCtrlModule::RebuildIfHierarchical() {
    if (HasOpenableInstances())
        Rebuild();
}
