#pragma once

#include "app/textviews/TEditController.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

#include <QList>

class TGuiHdlDoc;
class TGuiHdlTool;

namespace text_cmd {
constexpr int kShowNext = 40277;
} // namespace text_cmd

// The controller of an HDL source view: the cross-probe commands on the
// selected lines (to the design hierarchy, to the Corbel tool, to the outside
// cross-probe tool) and the step to the next location of the last trace.
class THDLController : public TEditController {
public:
    explicit THDLController(THVRView* view);

    bool ShowContextMenu(QMenu& menu) override;

    void OnTraceToHierarchy();
    void OnShowNext();
    // Sends the selected lines to the tool of that name with the message kind.
    void SendLinesTo(const QString& toolName, int kind);

private:
    TGuiHdlDoc* HdlDocument() const;
    TGuiHdlTool* HdlTool() const;
    // One location per selected line of the document's file.
    QList<TGuiHdlTextInfo> SelectedLocations() const;
    void RegisterCrossProbeCommands();
};
