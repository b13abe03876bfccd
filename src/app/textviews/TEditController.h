#pragma once

#include "app/textviews/TController.h"

// Command ids of the popups that list a line's messages; they only show text.
namespace text_cmd {
constexpr int kErrorMessage = 223;
constexpr int kWarningMessage = 224;
constexpr int kInfoMessage = 225;
} // namespace text_cmd

// The source editor's controller: its context menu adds the report window,
// saving, the trace commands, the messages recorded for the caret's line and
// the HDL templates of the document's language, and it inserts a template
// at the caret.
class TEditController : public TController {
public:
    using TController::TController;

    bool ShowContextMenu(QMenu& menu) override;
    // Commands 4000 to 4999 insert their template.
    bool OnCmdMsg(int id, TCmdUI* update) override;
    void OnInsertTemplate(int id);
};
