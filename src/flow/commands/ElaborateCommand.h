#pragma once

#include <QString>

// What the Elaborate page elaborates: a top unit (mode 0) or a VHDL
// configuration "lib.cfg" (mode 1), with the page's settings.
struct TElaborateRequest {
    enum Mode { kTopLevel, kConfiguration };
    int mode = kTopLevel;
    QString top;
    bool vhdl = false;
    QString architecture;
    QString configuration;
    QString workLib;
    bool topOnly = false;
    QString generics;
    QString params;
};

// The "elaborate" line, each word followed by a blank; FALSE for a
// configuration name without a library. An empty architecture adds no
// "-architecture" (the engine then takes the entity's last one).
bool BuildElaborateCommand(const TElaborateRequest& request, QString& line);
