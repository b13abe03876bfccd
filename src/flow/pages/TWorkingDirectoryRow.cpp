/*
 * Shows the process's current directory in a shortened form and lets the user change it. A click
 * only asks the main frame for the change; the label is not touched there. The new text comes when
 * the watched page receives the working-directory message, which the event filter turns into a
 * Refresh.
 */
#include "flow/pages/TWorkingDirectoryRow.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/FrameIcons.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/base/FlowIds.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The working directory shown on the label, shortened to this length.
constexpr int kShownDirectoryLength = 20;
} // namespace

TWorkingDirectoryRow::TWorkingDirectoryRow(QWidget* page, QWidget* parent)
    : QWidget(parent), m_button(new QPushButton(this)), m_label(new QLabel(this)) {
    // The message is delivered to the page and not to this row, so without the filter the label
    // would keep the old directory.
    page->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button->setIcon(FrameCommandIcon(frame_cmd::kChangeWorkingDirectory));
    m_button->setToolTip(QStringLiteral("Set Working Directory"));
    layout->addWidget(m_button);
    m_label->setWordWrap(true);
    layout->addWidget(m_label, 1);
    // The frame tells the bar's active page, and so this row.
    connect(m_button, &QPushButton::clicked, this, [] {
        // Without a main window the click does nothing.
        if (THVRMainWin* frame = GetMainWin())
            frame->ChangeWorkingDirectory();
    });
    // Gives the label its first text, as no message has arrived yet.
    Refresh();
}

void TWorkingDirectoryRow::Refresh() {
    m_label->setText(QStringLiteral("Working Directory: [ %1 ]")
                         .arg(ShortenPath(QDir::currentPath(), kShownDirectoryLength)));
}

bool TWorkingDirectoryRow::eventFilter(QObject* watched, QEvent* event) {
    // The type test must stay first: the cast is valid only for an event of that type.
    if (event->type() == THVRMessageEvent::EventType() &&
        static_cast<THVRMessageEvent*>(event)->Message() == flow_id::kWorkingDirectoryChanged)
        Refresh();
    // The event is not consumed, so the page still handles the message itself.
    return QWidget::eventFilter(watched, event);
}
