#pragma once

#include "app/docview/TCmdTarget.h"

#include <QWidget>

class QFocusEvent;
class QMenu;
class TDocument;
class TMdiChildFrame;

// A window that shows a document inside a child frame. The view is a widget of
// any kind (a plain widget, a text editor, ...): TWidgetView below joins the
// two, and the document/view layer reaches the widget through GetWidget.
class TView : public TCmdTarget {
public:
    ~TView() override;
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    TDocument* GetDocument() const { return m_document; }
    QWidget* GetWidget() const { return m_widget; }
    // The child frame that holds the view, or NULL.
    TMdiChildFrame* GetParentFrame() const;

    // The document changed; the hint says how (0: everything).
    virtual void OnUpdate(TView* sender, long hint, void* hintObject);
    // Called once when the frame is first shown.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnActivateView(bool activate, TView* activated, TView* deactivated);

    // The menus the main window inserts into its menu bar while this view's
    // window is the active one, and removes when another one activates or it
    // closes: by default its document template's (made under menuParent).
    // The view or template keeps them; their commands come to the view first.
    virtual QList<QMenu*> GetFrameMenus(QWidget* menuParent);
    // While this view's window is active the File tool bar offers no Save.
    virtual bool HidesFileSave() const { return false; }

protected:
    // widget is the view itself, seen as a widget.
    explicit TView(QWidget* widget);
    // The view's widget got the focus: it becomes its frame's active view.
    void OnFocusIn();

private:
    friend class TDocument;
    QWidget* m_widget;
    TDocument* m_document = nullptr;
};

// A view that is a widget of the class Widget.
template <class Widget> class TWidgetView : public Widget, public TView {
public:
    explicit TWidgetView(QWidget* parent = nullptr) : Widget(parent), TView(this) {
        this->setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        Widget::focusInEvent(event);
        OnFocusIn();
    }
};
