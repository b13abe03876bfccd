/*
 * Makes the tool bars from the default table and fills them with the shared actions that the
 * layout lists by command id. Each change to a bar's buttons goes through the layout and then
 * ApplyLayout, except the swap of the File bar's buttons, which works on the bar itself. New
 * buttons have to pass WatchButtons, because the tips switch works through an event filter on each
 * button.
 */
#include "app/mainwin/TFrameToolBars.h"

#include "app/docview/StandardCommandIds.h"
#include "app/mainwin/TFrameActions.h"
#include "app/registry/AppProfile.h"

#include <QEvent>
#include <QMainWindow>
#include <QToolBar>

namespace {

constexpr int kFileToolBar = 59397;
constexpr int kSaveButtonIndex = 2;
constexpr int kPrintButtonIndex = 3;
const QString kStateEntry = QStringLiteral("State");

} // namespace

TFrameToolBars::TFrameToolBars(QMainWindow& window, const TFrameActions& actions)
    : QObject(&window), m_window(window), m_actions(actions) {
    for (const TToolBarLayout::Bar& definition : TToolBarLayout::DefaultBars()) {
        auto* bar = new QToolBar(definition.title, &window);
        // The window's saveState and restoreState recognise a bar by its object name, so the name
        // must stay the same between runs.
        bar->setObjectName(QString::number(definition.id));
        window.addToolBar(Qt::TopToolBarArea, bar);
        // Has to come before ApplyLayout, which finds the bar through this table.
        m_bars.insert(definition.id, bar);
        ApplyLayout(definition.id);
        bar->setVisible(definition.shown);
    }
}

QList<QToolBar*> TFrameToolBars::Bars() const {
    QList<QToolBar*> bars;
    for (const TToolBarLayout::Bar& definition : TToolBarLayout::DefaultBars())
        bars.append(Bar(definition.id));
    return bars;
}

void TFrameToolBars::ApplyLayout(int barId) {
    QToolBar* bar = Bar(barId);
    if (!bar)
        return;
    bar->clear();
    for (int id : m_layout.GetButtons(barId)) {
        if (id == 0)
            bar->addSeparator();
        else if (QAction* action = m_actions.Action(id))
            bar->addAction(action);
    }
    if (barId == kFileToolBar)
        m_hiddenFileButton = nullptr;
    WatchButtons(*bar);
}

void TFrameToolBars::WatchButtons(QToolBar& bar) {
    for (QAction* action : bar.actions())
        if (QWidget* button = bar.widgetForAction(action))
            button->installEventFilter(this);
}

void TFrameToolBars::ResetBar(int barId) {
    m_layout.ResetBar(barId);
    ApplyLayout(barId);
    if (const TToolBarLayout::Bar* definition = TToolBarLayout::FindDefaultBar(barId))
        Bar(barId)->setVisible(definition->shown);
}

void TFrameToolBars::SetShowToolTips(bool show) {
    // No bar needs refilling, since the event filter asks the layout at each tool-tip event.
    m_layout.SetShowToolTips(show);
}

void TFrameToolBars::LoadState(const QString& key) {
    m_layout.Load(key);
    for (const TToolBarLayout::Bar& definition : TToolBarLayout::DefaultBars())
        ApplyLayout(definition.id);
    const QString state = GetProfileString(key, kStateEntry);
    // Comes after the bars are filled; the stored state is hex text because the profile entry is a
    // string and the state is binary.
    if (!state.isEmpty())
        m_window.restoreState(QByteArray::fromHex(state.toLatin1()));
}

void TFrameToolBars::SaveState(const QString& key) const {
    m_layout.Save(key);
    WriteProfileString(key, kStateEntry, QString::fromLatin1(m_window.saveState().toHex()));
}

void TFrameToolBars::UpdateFileToolBar(bool restore) {
    QToolBar* bar = Bar(kFileToolBar);
    if (!bar)
        return;
    const QList<QAction*> buttons = bar->actions();
    if (!restore) {
        // A second hiding call must change nothing: Print has moved up to index 2 and would be
        // removed in its place.
        if (!m_hiddenFileButton && buttons.size() > kSaveButtonIndex) {
            m_hiddenFileButton = buttons[kSaveButtonIndex];
            bar->removeAction(m_hiddenFileButton);
        }
    } else {
        if (m_hiddenFileButton) {
            // With New, Open, Print, Cut on the bar, Save goes in before index 2, giving New,
            // Open, Save, Print, Cut. Past the end value() gives nullptr, and insertAction then
            // appends.
            bar->insertAction(bar->actions().value(kSaveButtonIndex), m_hiddenFileButton);
            m_hiddenFileButton = nullptr;
        }
        const QList<QAction*> shown = bar->actions();
        if (shown.size() > kPrintButtonIndex)
            bar->removeAction(shown[kPrintButtonIndex]);
        bar->insertAction(bar->actions().value(kPrintButtonIndex), m_actions.Action(std_cmd::kFilePrint));
        // Inserting an action makes a new button widget, which has no event filter yet.
        WatchButtons(*bar);
    }
    bar->show();
}

// With the tips switched off the bars' buttons show no tool tips.
bool TFrameToolBars::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && !m_layout.GetShowToolTips())
        return true;
    return QObject::eventFilter(watched, event);
}
