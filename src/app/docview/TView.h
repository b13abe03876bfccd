#pragma once

#include "app/docview/TCmdTarget.h"

#include <QWidget>

class TDocument;
class TMdiChildFrame;

// A window that shows a document inside a child frame.
class TView : public QWidget, public TCmdTarget {
public:
    explicit TView(QWidget* parent = nullptr);
    ~TView() override;

    TDocument* GetDocument() const { return m_document; }
    // The child frame that holds the view, or NULL.
    TMdiChildFrame* GetParentFrame() const;

    // The document changed; the hint says how (0: everything).
    virtual void OnUpdate(TView* sender, long hint, void* hintObject);
    // Called once when the frame is first shown.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnActivateView(bool activate, TView* activated, TView* deactivated);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class TDocument;
    TDocument* m_document = nullptr;
};
