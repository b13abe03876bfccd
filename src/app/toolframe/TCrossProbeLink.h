#pragma once

#include "app/gui_util/TInstalledService.h"

#include <memory>

class TTclChannelWatcher;

// The link to the outside cross-probe tool through the engine's scripts: the
// application owns and installs it; start-up, the frame's connect command and
// the "CrossProbe Interface" tools use it. While the link is open, what the
// tool sends back is read as soon as it arrives.
class TCrossProbeLink : public TInstalledService<TCrossProbeLink> {
public:
    TCrossProbeLink();
    ~TCrossProbeLink();
    TCrossProbeLink(const TCrossProbeLink&) = delete;
    TCrossProbeLink& operator=(const TCrossProbeLink&) = delete;

    // Opens (again) the socket that the engine variable comm_socket names and
    // greets the tool; TRUE when the greeting was sent. Without comm_socket an
    // error line says it must be set.
    bool InitCrossProbeSocket();
    // The greeting was sent and the tool has not closed the link since.
    bool IsConnected() const;

private:
    bool m_socketConnected = false;
    std::unique_ptr<TTclChannelWatcher> m_watcher;
};
