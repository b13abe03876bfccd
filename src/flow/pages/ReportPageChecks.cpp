/*
 * Holds two checks for report pages: one compares the engine's present design type with the view
 * type, the other asks before a file is replaced.
 */
#include "flow/pages/ReportPageChecks.h"

#include "app/gui_util/TMessageReporter.h"
#include "engine/api/hier.h"

#include <QFileInfo>

namespace {

// The engine's type of a present design that is a view.
constexpr int kViewType = 3;

} // namespace

bool IsPresentDesignAView() {
    return app_get_present_design_type() == kViewType;
}

// The tests run left to right, so an empty name or a new file passes without a question.
bool ConfirmReportOverwrite(const QString& file) {
    return file.isEmpty() || !QFileInfo::exists(file) ||
           TMessageReporter::Ask(TMessageReporter::Kind::Error,
                                 QStringLiteral("File %1 exists, Do you want to overwrite it?").arg(file),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
