#pragma once

#include "app/textviews/THVRView.h"

// A view of read-only text (reports, logs): typing, pasting, replacing and
// the editing keys do nothing; moving, selecting and copying work.
class THVRReadOnlyView : public THVRView {
    Q_OBJECT
public:
    explicit THVRReadOnlyView(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
};
