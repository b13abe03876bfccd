// The main frame's Help commands: the tip of the day, the guide, the
// support e-mail and the maker's web page.

#include "app/docview/StandardCommandIds.h"
#include "app/gui_util/FileVersion.h"
#include "app/gui_util/SupportMail.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THVRMainWinImpl.h"
#include "app/mainwin/THelpFiles.h"
#include "app/registry/registry.h"
#include "engine/api/zorovure.h"
#include "halvaro_site.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace {

const QString kSupportAddress = QStringLiteral(HALVARO_SUPPORT_EMAIL);
const QString kWebAddress = QStringLiteral(HALVARO_WEB_ADDRESS);

// Enabled when nothing is missing, else disabled with what is.
void OfferWhenPresent(TCmdUI& ui, const QString& needs) {
    ui.EnableOrNeed(needs.isEmpty(), needs);
}

} // namespace

void THVRMainWinImpl::AddHelpCommands() {
    OnCommandId(frame_cmd::kTipOfTheDay, [this] { m_owner->ShowTipOfDay(); });
    OnUpdateCommandId(frame_cmd::kTipOfTheDay, [](TCmdUI& ui) {
        OfferWhenPresent(ui, THelpFiles(GetQuasmirRootVariable()).GetTipFileNeeds());
    });
    OnCommandId(std_cmd::kHelpFinder, [] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(THelpFiles(GetQuasmirRootVariable()).GetHelpGuide()));
    });
    OnUpdateCommandId(std_cmd::kHelpFinder, [](TCmdUI& ui) {
        OfferWhenPresent(ui, THelpFiles(GetQuasmirRootVariable()).GetHelpGuideNeeds());
    });
    // The help of the window that asked: the guide at its topic.
    OnCommandId(std_cmd::kHelp, [this] {
        const QString topic = std::exchange(m_helpTopic, QString());
        QDesktopServices::openUrl(THelpFiles(GetQuasmirRootVariable()).GetHelpTopicUrl(topic));
    });
    OnUpdateCommandId(std_cmd::kHelp, [](TCmdUI& ui) {
        OfferWhenPresent(ui, THelpFiles(GetQuasmirRootVariable()).GetHelpGuideNeeds());
    });
    OnCommandId(frame_cmd::kSupportEmail, [this] { OnSupportEmail(); });
    // Without a mail program the item leaves the Help menu.
    OnUpdateCommandId(frame_cmd::kSupportEmail, [](TCmdUI& ui) {
        const bool available = IsMailClientAvailable();
        ui.EnableOrNeed(available, QStringLiteral("Needs the desktop's mail program xdg-email"));
        ui.SetVisible(available);
    });
    OnCommandId(frame_cmd::kWebLink, [] { THVRMainWin::OpenInBrowser(kWebAddress); });
    OnUpdateCommandId(frame_cmd::kWebLink, [](TCmdUI& ui) {
        OfferWhenPresent(ui, kWebAddress.isEmpty()
                                 ? QStringLiteral("Needs the address of the maker's web page "
                                                  "(build setting HALVARO_WEB_ADDRESS)")
                                 : QString());
    });
}

// The mail program opens a new message to complete and send; it starts on
// its own, so neither this program nor its working directory waits for it.
void THVRMainWinImpl::OnSupportEmail() {
    if (!IsMailClientAvailable())
        return;
    TMailMessage message;
    message.recipients = QStringList{kSupportAddress};
    message.subject = QStringLiteral("Support Request: ");
    message.body = QStringLiteral("\n\n---------------------------\nVersion: ") + GetEngineVersionText(1) +
                   QStringLiteral("\n");
    util_printf("%s",
                "Info: Please wait while your email client is invoked.  This can take a few moments.\n");
    if (!SendMail(message))
        TMessageReporter::Warning(
            QStringLiteral("The e-mail program %1 could not be started, Unable to send email")
                .arg(FindMailClient()),
            m_owner);
}
