#pragma once

#include "app/toolframe/TDalGuiTool.h"
#include "constraints/api/TConsApi.h"

#include <QList>
#include <QPointer>

class TCnsPageBase;

// The "Constraint Tool" of the library set: no window of its own; it keeps
// the open constraint pages, keeps the constraint tables in step with the
// design-change messages and tells the pages what happened.
class TCnsTool : public TDalGuiTool {
public:
    // Bound, not copied: the name is ready before any start-up code runs.
    static inline const QString& kName = TConsApi::kToolName;

    explicit TCnsTool(TDalContentBase* content);
    ~TCnsTool() override;

    // Joining the registry: the API bound to the design, and the pages made
    // before (the flow bar's, made with the main frame) attached.
    int OnRegister() override;
    // Never opens a window.
    bool Show(bool show, int a, int b) override;
    // 12, 15, 161-165 rebuild; 13 with objects resets (2 without objects);
    // 16 is ignored (1) while the API runs its own commands; 160 rebuilds or
    // resets; 101 attaches and 104 detaches the page of payload word 0 (1
    // without one); 170 is relayed; 151 is answered.
    int HandleMessage(TDalMessage& message) override;
    // OnToolNotify of every attached page, first attached first.
    virtual void NotifyPages(int kind, int unused = 0);

    const QList<QPointer<TCnsPageBase>>& GetPages() const { return m_pages; }
    TDalMessage* GetCurrentToolMessage() const { return m_pCurrentMessage; }

private:
    void OnDesignChanged(TConsApi* api);
    int OnObjectChanging(TConsApi* api, const TDalMessage& message);
    int OnChangeDone(TConsApi* api);
    void OnObjectChanged(TConsApi* api);
    int Attach(TCnsPageBase* page);
    int Detach(TCnsPageBase* page);

    TDalMessage* m_pCurrentMessage = nullptr;
    QList<QPointer<TCnsPageBase>> m_pages;
};
