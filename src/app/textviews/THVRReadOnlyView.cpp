/*
 * Passes on only the keys IsViewingKey accepts and swallows input-method events, so composed text
 * never reaches the editor.
 */
#include "app/textviews/THVRReadOnlyView.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

THVRReadOnlyView::THVRReadOnlyView(QWidget* parent) : THVRView(parent) {}

void THVRReadOnlyView::keyPressEvent(QKeyEvent* e) {
    if (IsViewingKey(e))
        THVRView::keyPressEvent(e);
}

void THVRReadOnlyView::inputMethodEvent(QInputMethodEvent* e) {
    e->accept();
}
