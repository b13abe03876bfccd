#include "app/docview/TView.h"

#include "app/docview/TDocument.h"
#include "app/docview/TMdiChildFrame.h"

TView::TView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

TView::~TView() {
    if (m_document != nullptr) {
        m_document->RemoveView(this);
    }
}

TMdiChildFrame* TView::GetParentFrame() const {
    for (QWidget* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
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
    update();
}

void TView::OnActivateView(bool activate, TView* activated, TView* deactivated) {
    (void)activated;
    (void)deactivated;
    if (activate) {
        setFocus();
    }
}

void TView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (TMdiChildFrame* frame = GetParentFrame()) {
        frame->SetActiveView(this, false);
    }
}
