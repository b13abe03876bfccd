#pragma once

#include <QObject>

// Watches every widget of the test program: a modal dialog that opens fails
// the running test and is closed at once, so a dialog nobody answers can
// never hold a test run. Messages go through the reporter seam instead.
class ModalDialogGuard : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
