#include "app/mainwin/TCommandUiRefresh.h"

#include <QMetaObject>
#include <QObject>

TCommandUiRefresh::TCommandUiRefresh(QObject* context, std::function<bool()> isBusy,
                                     std::function<void()> refresh)
    : m_context(context), m_isBusy(std::move(isBusy)), m_refresh(std::move(refresh)) {}

void TCommandUiRefresh::AfterBusyMessage(bool requestStarting) {
    const bool busy = m_isBusy();
    if (busy != m_showsBusy && !(busy && requestStarting))
        RefreshNow();
    else
        RefreshLater();
}

void TCommandUiRefresh::RefreshNow() {
    m_pending = false;
    m_showsBusy = m_isBusy();
    m_refresh();
}

void TCommandUiRefresh::RefreshLater() {
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            if (m_pending)
                RefreshNow();
        },
        Qt::QueuedConnection);
}
