#include "schematic/TNLViewModuleManager.h"

#include "design/content/Trace.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewCtrlModule.h"
#include "schematic/TNLViewCtrlOwner.h"

#include <QCursor>
#include <algorithm>

TNLViewModuleManager::TNLViewModuleManager(TNLViewCtrl* control) : m_control(control) {}

TNLViewModuleManager::~TNLViewModuleManager() {
    DeleteAllModules();
}

void TNLViewModuleManager::DeleteAllModules() {
    m_modules.clear();
    m_current = nullptr;
    // Each module deletes its widget module; none may see a deleted neighbour.
    while (!m_owned.empty()) {
        std::unique_ptr<TNLViewCtrlModule> module = std::move(m_owned.back());
        m_owned.pop_back();
        for (const std::unique_ptr<TNLViewCtrlModule>& other : m_owned)
            if (other->GetLinkedModule() == module.get())
                other->ResetCache();
    }
}

int TNLViewModuleManager::SendCommand(const QString& command, QString* answer) {
    int status = 0;
    const QString reply = m_control->commandline(&status, command);
    if (answer)
        *answer = reply;
    return status;
}

TNLViewCtrlModule* TNLViewModuleManager::Adopt(TNLViewCtrlModule* module) {
    if (module)
        m_owned.emplace_back(module);
    return module;
}

bool TNLViewModuleManager::OpenContent(TDalContentBase* content) {
    TNLViewCtrlModule* module = FindModule(content);
    if (!module)
        module = Adopt(m_control->NewModule(content, nullptr));
    // A content no module kind shows opens nothing.
    if (!module)
        return false;
    m_current = module;
    const bool ok = module->LoadContent(content);
    if (ok)
        MakeCurrentModule(module);
    return ok;
}

TNLViewCtrlModule* TNLViewModuleManager::FindModule(const TDalContentBase* content) {
    if (!m_current)
        return nullptr;
    if (!content)
        return m_current->GetUpModule();
    for (TNLViewCtrlModule* module : m_modules)
        if (module->GetContent() && module->GetContent()->Compare(content, false) == 0)
            return module;
    TNLViewCtrlModule* up = m_current->GetLinkedModule();
    if (up && up->GetContent() && up->GetContent()->Compare(content, false) == 0)
        return up;
    return nullptr;
}

void TNLViewModuleManager::MakeCurrentModule(TNLViewCtrlModule* module) {
    if (!module)
        return;
    if (!m_modules.contains(module) && !FindModule(module->GetContent()))
        m_modules.append(module);
    m_current = module;
}

void TNLViewModuleManager::RemoveModule(TNLViewCtrlModule* module) {
    m_modules.removeAll(module);
    if (m_current == module)
        m_current = nullptr;
    const auto owned = std::find_if(m_owned.begin(), m_owned.end(),
                                    [module](const auto& candidate) { return candidate.get() == module; });
    if (owned == m_owned.end())
        return;
    std::unique_ptr<TNLViewCtrlModule> doomed = std::move(*owned);
    m_owned.erase(owned);
    for (const std::unique_ptr<TNLViewCtrlModule>& other : m_owned)
        if (other->GetLinkedModule() == module)
            other->ResetCache();
}

void TNLViewModuleManager::KeepOnlyCurrent() {
    std::vector<TNLViewCtrlModule*> others;
    for (const std::unique_ptr<TNLViewCtrlModule>& module : m_owned)
        if (module.get() != m_current)
            others.push_back(module.get());
    for (TNLViewCtrlModule* module : others)
        RemoveModule(module);
    m_modules.clear();
    if (m_current) {
        m_modules.append(m_current);
        m_current->ResetCache();
    }
}

TDalContentBase* TNLViewModuleManager::GetCurrentRoot() const {
    return m_current ? m_current->GetContent() : nullptr;
}

void TNLViewModuleManager::RecordHighlight(const TDalContentArray<>& objects,
                                           const QStringList& knownLabels) {
    const bool append = !objects.IsEmpty() && m_current &&
                        (m_current->IsTraceOfHighlight() || m_current->HasInPlaceHighlight());
    if (!append) {
        m_infoTexts.clear();
        m_highlighted.SetSize(0);
    }
    const TDalContentBase* root = GetCurrentRoot();
    for (TDalContentBase* object : objects) {
        if (append) {
            m_highlighted.AddUnique(object);
            continue;
        }
        const QString label = object->GetLabel(nullptr);
        if (knownLabels.contains(label)) {
            m_highlighted.Add(object);
            continue;
        }
        QStringList lines;
        object->GetDelayInfo(lines);
        lines.removeAll(QString());
        m_infoTexts.insert(label, lines.join(QLatin1Char('\n')));
        if (const QString command = DelayLabelCommand(*object, root); !command.isEmpty())
            SendCommand(command);
        object->SetPathRecord(nullptr);
        m_highlighted.Add(object);
    }
}

void TNLViewModuleManager::Highlight(const TDalContentArray<>& objects) {
    if (m_greyMode || !m_current)
        return;
    RecordHighlight(objects, QStringList());
    if (m_current->HasMode())
        TraceFromHighlight();
    else
        m_current->ShowHighlight();
}

void TNLViewModuleManager::HighlightInPlace(const TDalContentArray<>& objects,
                                            const QStringList& knownLabels) {
    if (m_greyMode || !m_current)
        return;
    RecordHighlight(objects, knownLabels);
    m_current->ShowHighlight();
    m_current->SetInPlaceHighlight();
}

QString TNLViewModuleManager::DelayLabelCommand(const TDalContentBase& object,
                                                const TDalContentBase* root) const {
    const QString delay = m_infoTexts.value(object.GetLabel(nullptr)).section(QLatin1Char('\n'), 0, 0);
    if (!object.IsInstance() || delay.isEmpty())
        return QString();
    return QStringLiteral("attribute { ") + object.GetObjectId(root) + QStringLiteral(" } -attr @name \"") +
           object.GetRelativeName(root) + QStringLiteral(" (") + delay + QStringLiteral(")\"");
}

int TNLViewModuleManager::GetInfoLines(const TDalContentBase* content, QStringList& lines,
                                       QString& header) const {
    lines.clear();
    // Recorded under the label without context, whatever module shows it.
    const QString text = m_infoTexts.value(content->GetLabel(nullptr));
    if (text.isEmpty())
        return 0;
    QStringList parts = text.split(QLatin1Char('\n'));
    if (content->IsInstance())
        header = parts.takeFirst();
    for (const QString& part : parts)
        lines << (part.contains(QLatin1Char(':')) ? part : QLatin1Char('\t') + part);
    lines.prepend(QStringLiteral("----"));
    return static_cast<int>(lines.size());
}

QString TNLViewModuleManager::GetObjectIdList(const TDalContentArray<>& objects, QString& firstId) const {
    const TDalContentBase* root = GetCurrentRoot();
    if (!root)
        return QString();
    QString list;
    for (const TDalContentBase* object : objects) {
        const QString id = object ? object->GetObjectId(root) : QString();
        if (id.isEmpty())
            continue;
        list += QStringLiteral(" {") + id + QLatin1Char('}');
        if (firstId.isEmpty())
            firstId = id;
    }
    return list.trimmed();
}

void TNLViewModuleManager::Trace(bool forward, int steps) {
    if (m_greyMode || !m_current)
        return;
    TDalContentBase* start = m_current->GetSelectedObject();
    if (!start && steps == 1)
        start = m_current->PickAt(m_control->viewport()->mapFromGlobal(QCursor::pos()));
    if (!start)
        return;
    TDalContentArray<> result;
    TraceConnectivity(start, forward ? 1 : 0, result, steps);
    Highlight(result);
    if (steps == 1)
        m_current->SelectObject(start, false);
}

void TNLViewModuleManager::ViewTrace() {
    if (m_greyMode || !m_current)
        return;
    if (!m_current->HasMode()) {
        if (!m_highlighted.IsEmpty()) {
            TraceFromHighlight();
            return;
        }
        TDalContentArray<> selected;
        m_current->GetSelectedObjects(selected);
        if (!selected.IsEmpty())
            TraceFromSelection();
        return;
    }
    TNLViewCtrlModule* up = m_current->GetUpModule();
    if (!up)
        return;
    if (up->ReopenInWidget())
        MakeCurrentModule(up);
    else if (!up->Load())
        RemoveModule(up);
}

void TNLViewModuleManager::ShowTraceModule(TNLViewCtrlModule* trace) {
    if (!Adopt(trace))
        return;
    if (trace->Load())
        MakeCurrentModule(trace);
    else
        RemoveModule(trace);
}

void TNLViewModuleManager::TraceFromSelection() {
    if (!GetCurrentRoot())
        return;
    TDalContentArray<> selected;
    m_current->GetSelectedObjects(selected);
    if (!selected.IsEmpty())
        ShowTraceModule(m_current->CreateTraceModule(selected, 1));
}

void TNLViewModuleManager::TraceFromHighlight() {
    if (GetCurrentRoot() && !m_highlighted.IsEmpty())
        ShowTraceModule(m_current->CreateTraceModule(m_highlighted, 0));
}

void TNLViewModuleManager::OpenUp() {
    if (m_greyMode || !GetCurrentRoot() || !m_current->CanOpenUp())
        return;
    TDalContentBase* up = m_current->GetUpContent();
    if (!up)
        return;
    OpenContent(up);
    if (TNLViewCtrlOwner* owner = m_control->GetOwner())
        owner->OnOpenedUp(up);
}

void TNLViewModuleManager::OpenDown() {
    if (m_greyMode || !GetCurrentRoot())
        return;
    TNLViewCtrlModule* current = m_current;
    TDalContentBase* selected = current->GetSelectedObject();
    if (!selected)
        return;
    const bool openable = !selected->IsInstance() || selected->IsOpenable();
    if (openable)
        OpenContent(selected);
    else if (current->HasMode())
        Trace(false, 1);
}
