#pragma once

#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

#include <QList>

class TGuiHdlDoc;

// The "HDL Text" tool of one source file: it hands trace locations to its
// document and turns selected lines into a selection of design objects.
class TGuiHdlTool : public TDalGuiTool {
public:
    explicit TGuiHdlTool(TDalContentBase* content);

    // 12: nothing (2 without objects, else 1). 200: the document shows the
    // message's locations (0; 2 without document or locations).
    int HandleMessage(TDalMessage& message) override;
    // 201: the objects the locations made are selected in every tool (a
    // browser of the library set is opened first when there is none). Other
    // kinds: posted to every tool as they are.
    void PostRequest(int kind, const QList<TGuiHdlTextInfo>& locations);

private:
    TGuiHdlDoc* HdlDocument() const;
};
