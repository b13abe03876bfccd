/*
 * Connects HDL source files to the tool framework: it supplies the document template, view and
 * tool, claims files by extension, and traces design objects to their source. A trace stores its
 * locations in m_locations and shows each of them; m_shown remembers the position, so that later
 * open requests without a file name step through the same list. Both paths end in ShowLocation,
 * which opens the file's tool and sends it the lines.
 */
#include "design/crossprobe/TGuiHdlFactory.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMDIChildWin.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/docview/TToolDocTemplate.h"
#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TCommandHost.h"
#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalContentFile.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/crossprobe/TCPMAPI.h"
#include "design/crossprobe/TGuiHdlDoc.h"
#include "design/crossprobe/TGuiHdlTool.h"
#include "design/crossprobe/TGuiHdlView.h"
#include "engine/api/zorovure.h"

const QString TGuiHdlFactory::kName = QStringLiteral("HDL Text");

TGuiHdlFactory::TGuiHdlFactory() : TDalFactory(kName) {}

TDalFactory::ViewClass TGuiHdlFactory::GetViewClass() {
    return ViewClassOf<TGuiHdlView>();
}

bool TGuiHdlFactory::AddDocTemplates(TDocManager& manager) {
    // The manager takes ownership of the template; the pointer kept here makes a second
    // registration answer false.
    if (m_template != nullptr)
        return false;
    m_template = manager.AddDocTemplate(std::make_unique<TToolDocTemplate>(
        kTemplateId, THVRTemplateStrings::ForId(kTemplateId), [] { return new TGuiHdlDoc; },
        [] { return new THVRMDIChildWin; }, [] { return new TGuiHdlView; }));
    return m_template != nullptr;
}

TDalToolBase* TGuiHdlFactory::CreateTool(TDalContentBase* content, int, int) {
    return new TGuiHdlTool(content);
}

TDalToolBase* TGuiHdlFactory::CreateToolForContent(TDalContentFile* content, int a, int b) {
    return CreateTool(content, a, b);
}

// Accepts a name in double quotes: "top.v" with its quotes has 7 characters, and the middle 5 are
// examined. The comparison is case-sensitive, so a mixed form such as Vhd is not recognised.
bool TGuiHdlFactory::IsHdlFile(const QString& path) {
    QString file = path;
    if (file.size() >= 2 && file.startsWith(u'"') && file.endsWith(u'"'))
        file = file.mid(1, file.size() - 2);
    static const QStringList extensions{"v", "vhd", "ver", "vhdl", "V", "VHD", "VER", "VHDL"};
    return extensions.contains(GetFileExtension(file));
}

int TGuiHdlFactory::HandleMessage(TDalMessage& message) {
    switch (message.GetKind()) {
    case DalMsgOpenHdlFile:
        // An open request without text means the next location of the last trace; with text it is
        // treated like DalMsgOpenFile.
        if (message.GetText().isEmpty())
            return ShowNextLocation();
        [[fallthrough]];
    case DalMsgOpenFile:
        if (message.GetText().isEmpty())
            return TDalMessage::NoDestination;
        if (!IsHdlFile(message.GetText()))
            return TDalMessage::Handled;
        // The file isn't opened here: the factory puts its own address in payload 0 for the sender
        // to pick up.
        message.SetPayload(0, reinterpret_cast<std::intptr_t>(this));
        return TDalMessage::NotHandled;
    case DalMsgShowHdlSource:
        return TraceToSource(message);
    default:
        return TDalFactory::HandleMessage(message);
    }
}

int TGuiHdlFactory::TraceToSource(const TDalMessage& message) {
    TDalApiRef api(TCPMAPI::kName);
    const auto* crossProbe = dynamic_cast<const TCPMAPI*>(api.Get());
    if (crossProbe == nullptr)
        return TDalMessage::NoDestination;
    // GetHdlTextInfos appends, so the previous trace's locations have to go first. With m_shown at
    // -1, the next step would begin at index 0.
    m_locations.clear();
    m_shown = -1;
    if (!crossProbe->GetHdlTextInfos(message.GetObjects(), m_locations) || m_locations.isEmpty()) {
        ReportMissingSources(*crossProbe, message.GetObjects());
        return TDalMessage::NoDestination;
    }
    // A location that can't be shown doesn't stop the others or change the answer.
    for (const TGuiHdlTextInfo& location : m_locations)
        ShowLocation(location);
    // The last location was shown last, so the next step wraps to the first: with three locations,
    // m_shown is 2 and (2 + 1) % 3 gives 0.
    m_shown = m_locations.size() - 1;
    return TDalMessage::NotHandled;
}

// A mapped netlist's objects have no source: the user is told which, as
// nothing opens for them.
void TGuiHdlFactory::ReportMissingSources(const TCPMAPI& crossProbe, const TDalContentArray<>& objects) {
    QStringList names;
    for (TDalContentBase* object : objects) {
        // Each object is looked up alone, because the joint lookup stops at the first failure
        // without telling which object caused it.
        TDalContentArray<> one;
        one.Add(object);
        QList<TGuiHdlTextInfo> found;
        if (object != nullptr && (!crossProbe.GetHdlTextInfos(one, found) || found.isEmpty()))
            names << object->GetPath(true);
    }
    if (!names.isEmpty())
        util_printf("Info: no HDL source is recorded for %s\n",
                    names.join(QStringLiteral(", ")).toUtf8().constData());
}

int TGuiHdlFactory::ShowNextLocation() {
    if (m_locations.isEmpty())
        return TDalMessage::NoDestination;
    // The position advances before showing, so a location that fails to open isn't retried by the
    // next request.
    m_shown = (m_shown + 1) % m_locations.size();
    return ShowLocation(m_locations[m_shown]) ? TDalMessage::NotHandled : TDalMessage::NoDestination;
}

bool TGuiHdlFactory::ShowLocation(const TGuiHdlTextInfo& location) {
    TDalManager* manager = GetDalManager();
    if (manager == nullptr)
        return false;
    const QString path = location.GetPath(false);
    // OpenFile may answer null or a tool of another type; the cast turns both into a failure.
    auto* tool = dynamic_cast<TGuiHdlTool*>(manager->OpenFile(MakeAbsolutePathFromCwd(path)));
    if (tool == nullptr)
        return false;
    if (tool->GetDocument() == nullptr) {
        // The file did not open: no window stays behind for it.
        manager->UnregisterTool(tool);
        return false;
    }
    // The kind is the one TraceToSource answers, but this message goes straight to the tool and
    // carries a text location instead of design objects.
    TDalMessage show(GetName(), DalMsgShowHdlSource);
    TGuiHdlTextInfo shown = location;
    show.AddHdlTextInfo(&shown);
    tool->ReceiveMessage(show);
    if (TCommandHost* host = GetCommandHost())
        host->SetStatusText(QStringLiteral("File is %1, line %2 to %3")
                                .arg(path)
                                .arg(location.GetFirstLine())
                                .arg(location.GetLastLine()));
    return true;
}
