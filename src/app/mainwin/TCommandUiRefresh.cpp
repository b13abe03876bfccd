#include "app/mainwin/TCommandUiRefresh.h"

#include "app/gui_util/tcleval.h"

#include <QObject>

namespace {
// Long enough for a quick request to end, short enough to look at once.
constexpr int kShowBusyAfterMs = 100;
} // namespace

TCommandUiRefresh::TCommandUiRefresh(QObject* context, std::function<bool()> isBusy,
                                     std::function<void()> refresh)
    : m_isBusy(std::move(isBusy)), m_refresh(std::move(refresh)) {
    m_showBusy.setSingleShot(true);
    m_showBusy.setInterval(kShowBusyAfterMs);
    QObject::connect(&m_showBusy, &QTimer::timeout, context, [this] { RefreshNow(); });
    // A refresh that comes due while a request runs leaves the busy state to
    // the request's end or to the moment.
    m_later.setSingleShot(true);
    m_later.setInterval(0);
    QObject::connect(&m_later, &QTimer::timeout, context, [this] {
        if (!WaitsForRequest())
            RefreshNow();
    });
}

bool TCommandUiRefresh::WaitsForRequest() const {
    return m_isBusy() && !m_showsBusy && IsCommandRunning();
}

void TCommandUiRefresh::AfterBusyMessage() {
    const bool busy = m_isBusy();
    if (!busy)
        m_showBusy.stop();
    if (busy == m_showsBusy) {
        RefreshLater();
    } else if (WaitsForRequest()) {
        if (!m_showBusy.isActive())
            m_showBusy.start();
    } else {
        RefreshNow();
    }
}

void TCommandUiRefresh::RefreshNow() {
    m_later.stop();
    m_showBusy.stop();
    m_showsBusy = m_isBusy();
    m_refresh();
}

void TCommandUiRefresh::RefreshLater() {
    if (!m_later.isActive())
        m_later.start();
}
