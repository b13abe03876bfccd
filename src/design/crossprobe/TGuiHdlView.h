#pragma once

#include "app/textviews/THVREditView.h"

class TGuiHdlDoc;

// The editor view of an HDL source: it selects the lines of a location shown
// for its file, and a double click traces the selected lines to the design
// while the tools broadcast selections.
class TGuiHdlView : public THVREditView {
    Q_OBJECT
public:
    using THVREditView::THVREditView;

    TGuiHdlDoc* GetHdlDocument() const;
    void OnUpdate(TView* sender, long hint, void* hintObject) override;

protected:
    std::unique_ptr<TController> CreateController() override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};
