#pragma once

#include <QString>
#include <QStringList>

class TDalContentBase;
class TDalFactory;
class TDalMessage;

// A named participant of the tool registry's message bus. Its name is its
// kind, "::" and its path; tools registered under one name form a chain.
class TDalToolBase {
public:
    // The name field is the content's short name, or empty without a content.
    TDalToolBase(const TDalContentBase* content, const QString& kind);
    TDalToolBase(const QString& name, const QString& kind);
    virtual ~TDalToolBase() = default;
    TDalToolBase(const TDalToolBase&) = delete;
    TDalToolBase& operator=(const TDalToolBase&) = delete;

    // Kind, "::" and GetPath.
    virtual QString GetName() const;
    virtual QString GetPath() const { return m_path; }
    // TRUE; an answer of 2 refuses the registration.
    virtual int OnRegister() { return 1; }
    virtual int OnUnregister() { return 1; }
    // Sends a select message with the non-empty names from this tool to "*".
    virtual int SelectNames(const QStringList& names);
    virtual int SelectName(const QString& name);
    virtual bool Show(bool show, int a, int b);
    // The factory whose name is this tool's kind.
    virtual TDalFactory* GetFactory() const;
    // Links the tool behind the last tool of this tool's chain.
    virtual bool AppendToChain(TDalToolBase* tool);
    // Kinds 1 and 2 (who are you): the name field goes into the message's
    // text, answer 0. Every other kind: 1.
    virtual int HandleMessage(TDalMessage& message);

    // Sends the message to this tool alone.
    int ReceiveMessage(TDalMessage& message);
    // A text with '/' becomes the path and its last component the name field;
    // a text without becomes the name field, the path its directory joined
    // with the name.
    void SetPathText(const QString& text);

    const QString& GetNameField() const { return m_name; }
    const QString& GetKind() const { return m_kind; }
    TDalMessage* GetCurrentMessage() const { return m_currentMessage; }
    TDalToolBase* GetPrevInChain() const { return m_prev; }
    TDalToolBase* GetNextInChain() const { return m_next; }
    // Joins the neighbours to each other and answers the former next tool; the
    // tool's own links stay as they were.
    TDalToolBase* UnlinkFromChain();

protected:
    void SetKind(const QString& kind) { m_kind = kind; }

private:
    QString m_name;
    QString m_kind;
    QString m_path;
    TDalMessage* m_currentMessage = nullptr;
    TDalToolBase* m_prev = nullptr;
    TDalToolBase* m_next = nullptr;
};
