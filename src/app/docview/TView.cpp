/*
 * Links a widget to its document and frame. The frame is not stored but looked up through the
 * widget's parents, so it follows reparenting, and the menus come from the document's template,
 * with an empty list when either is absent.
 */
#include "app/docview/TView.h"

#include "app/docview/TDocument.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/TMdiChildFrame.h"

#include <QMenu>

TView::TView(QWidget* widget) : m_widget(widget) {}

TView::~TView() {
    // A widget deleted by its Qt parent ends here too, so the document is told before the view is
    // gone.
    if (m_document != nullptr) {
        m_document->RemoveView(this);
    }
}

TMdiChildFrame* TView::GetParentFrame() const {
    for (QWidget* parent = m_widget->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (auto* frame = dynamic_cast<TMdiChildFrame*>(parent)) {
            return frame;
        }
    }
    return nullptr;
}

void TView::OnUpdate(TView* sender, long hint, void* hintObject) {
    (void)sender;
    (void)hint;
    (void)hintObject;
    m_widget->update();
}

void TView::OnActivateView(bool activate, TView* activated, TView* deactivated) {
    (void)activated;
    (void)deactivated;
    if (activate) {
        m_widget->setFocus();
    }
}

QList<QMenu*> TView::GetFrameMenus(QWidget* menuParent) {
    THVRMultiDocTemplate* docTemplate = m_document != nullptr ? m_document->GetDocTemplate() : nullptr;
    return docTemplate != nullptr ? docTemplate->GetSharedMenus(menuParent) : QList<QMenu*>();
}

void TView::OnFocusIn() {
    if (TMdiChildFrame* frame = GetParentFrame()) {
        // No notify: the widget has the focus already, and OnActivateView would set it again.
        frame->SetActiveView(this, false);
    }
}
