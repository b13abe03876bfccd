/*
 * Runs the settings sheet without a user: a runner installed for the call edits the sheet, closes
 * it and returns its result.
 */
#include "options_sheet_runner.h"

#include "app/docview/TCommandRouter.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/base/FlowDialogRunner.h"
#include "flow/settings/TSettings.h"

#include <gtest/gtest.h>

void RunOptionsSheet(bool ok, const std::function<void(TSettings&)>& edit) {
    SetFlowDialogRunner([&](QDialog& dialog) {
        auto* settings = dynamic_cast<TSettings*>(&dialog);
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return int(QDialog::Rejected);
        edit(*settings);
        if (ok)
            settings->accept();
        else
            settings->reject();
        return settings->result();
    });
    GetMainWin()->GetCommandRouter().RouteCommand(frame_cmd::kOptions);
    // The runner holds this call's arguments by reference, so it is removed before they go out of
    // scope.
    SetFlowDialogRunner(nullptr);
}
