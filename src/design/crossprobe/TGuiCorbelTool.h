#pragma once

#include "app/toolframe/TDalGuiTool.h"

#include <QList>

class TGuiHdlTextInfo;

// The "Corbel Interface" tool: shows source lines in the outside design-entry
// tool, through the engine's corbel_show_graphics when there is one, else by
// starting its link program CorbelLink with path and line pairs. No window.
class TGuiCorbelTool : public TDalGuiTool {
public:
    explicit TGuiCorbelTool(TDalContentBase* content);

    bool Show(bool show, int a, int b) override;
    // 203: the message's text locations shown in the tool; 0. Other kinds:
    // the base handling.
    int HandleMessage(TDalMessage& message) override;

    // The link program: <install root>/bin/CorbelLink, else the one on PATH;
    // empty when there is none.
    static QString FindCorbelLink();

private:
    static void ShowLocations(const QList<const TGuiHdlTextInfo*>& locations);
    static void StartCorbelLink(const QList<const TGuiHdlTextInfo*>& locations);
};
