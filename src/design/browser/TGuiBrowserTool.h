#pragma once

#include "app/toolframe/TDalGuiTool.h"

class TGuiBrowserDoc;

// The "Browser" tool of one browsed content: it turns design messages into
// changes of its document's tree.
class TGuiBrowserTool : public TDalGuiTool {
public:
    static const QString kName;

    explicit TGuiBrowserTool(TDalContentBase* content);

    int HandleMessage(TDalMessage& message) override;
    // Posts a message of the kind from this tool to every tool.
    void PostToAll(int kind);

private:
    TGuiBrowserDoc* BrowserDocument() const;
};
