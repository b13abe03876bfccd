#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "app/toolframe/TDalToolBase.h"

#include <memory>

class TDalGuiTool;
class TGuiDocument;

// A window tool's record: the tool, the document that shows it and the content
// it was made for.
struct TDalToolRecord {
    TDalGuiTool* tool = nullptr;
    TGuiDocument* document = nullptr;
    TDalContentBase* content = nullptr;
};

// A tool that shows a design object in a document window. Its kind is the name
// of the factory that makes it ("gui_tool" when none is given); its path is the
// design path of its content.
class TDalGuiTool : public TDalToolBase {
public:
    TDalGuiTool(TDalContentBase* content, const QString& kind);
    ~TDalGuiTool() override;

    // The owner content's design path while it is valid, else empty.
    QString GetPath() const override;
    // FALSE shows nothing and answers TRUE; else the factory shows the tool.
    bool Show(bool show, int a, int b) override;
    // Select and clear-selection: the document selects the message's objects;
    // answer 0. Other kinds: the base handling.
    int HandleMessage(TDalMessage& message) override;

    virtual bool IsModified() const;
    virtual int QueryState() { return 0; }
    // Posts a select message with the objects from this tool to "*".
    virtual int SendSelection(const TDalContentArray<>& objects);
    virtual void BroadcastEvent(int kind, std::intptr_t data) {
        (void)kind;
        (void)data;
    }

    TGuiDocument* GetDocument() const { return m_record->document; }
    TDalContentBase* GetContent() const { return m_record->content; }
    TDalToolRecord* SetDocument(TGuiDocument* document);
    TDalMessage* GetHandledMessage() const { return m_handledMessage; }

private:
    TDalMessage* m_handledMessage = nullptr;
    std::unique_ptr<TDalToolRecord> m_record;
};
