/*
 * Opens the cross-probe link by running Tcl commands, then watches its channel. The connected flag
 * records the greeting, while the channel name is read afresh from the engine each time.
 */
#include "app/toolframe/TCrossProbeLink.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TTclChannelWatcher.h"
#include "app/gui_util/tcleval.h"
#include "app/toolframe/DalContentNames.h"
#include "engine/api/zorovure.h"

namespace {

// The engine's channel to the tool, empty when there is none.
QString LinkChannel() {
    return GetEngineGlobalText("qsmr_socket");
}

} // namespace

TCrossProbeLink::TCrossProbeLink() = default;
TCrossProbeLink::~TCrossProbeLink() = default;

bool TCrossProbeLink::InitCrossProbeSocket() {
    // The old watcher and flag go first, so every failed return below leaves the link unconnected.
    m_watcher.reset();
    m_socketConnected = false;
    if (GetEngineGlobalText("comm_socket").isEmpty()) {
        util_printf("Error: System variable comm_socket must be set\n");
        return false;
    }
    if (!ExecuteCommand(QStringLiteral("qsmr_socket_init"), false))
        return false;
    m_socketConnected =
        ExecuteCommand(QStringLiteral("qsmr_send_msg $qsmr_socket \"Connected to Halvaro\""), false);
    // Without a command host the link still counts as connected, but nothing watches the channel.
    if (TCommandHost* host = GetCommandHost(); m_socketConnected && host != nullptr)
        m_watcher = std::make_unique<TTclChannelWatcher>(host->GetInterp(), LinkChannel());
    return m_socketConnected;
}

bool TCrossProbeLink::IsConnected() const {
    return m_socketConnected && !LinkChannel().isEmpty();
}
