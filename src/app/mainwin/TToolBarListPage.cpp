/*
 * Mirrors the frame's tool bars in a list with ticks, while the bars and their layout hold the
 * real state. Refresh reads visibility and the tips switch into the controls; a tick, a reset or
 * the switch goes out through TFrameToolBars as soon as the user makes it.
 */
#include "app/mainwin/TToolBarListPage.h"

#include "app/mainwin/TFrameToolBars.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TToolBarListPage::TToolBarListPage(TFrameToolBars& toolBars, QWidget* parent)
    : QWidget(parent), m_toolBars(toolBars), m_list(new QListWidget(this)),
      m_toolTips(new QCheckBox(QStringLiteral("Show &Tooltips"), this)) {
    auto* reset = new QPushButton(QStringLiteral("&Reset"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(reset, 0, Qt::AlignLeft);
    layout->addWidget(m_toolTips);
    for (const TToolBarLayout::Bar& bar : TToolBarLayout::DefaultBars()) {
        auto* item = new QListWidgetItem(bar.title, m_list);
        item->setData(Qt::UserRole, bar.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    m_list->setCurrentRow(0);
    Refresh();
    connect(m_list, &QListWidget::itemChanged, this, &TToolBarListPage::OnItemChanged);
    connect(reset, &QPushButton::clicked, this, &TToolBarListPage::ResetSelected);
    connect(m_toolTips, &QCheckBox::toggled, this, [this](bool on) { m_toolBars.SetShowToolTips(on); });
}

void TToolBarListPage::Refresh() {
    // Setting a tick emits itemChanged, which would run OnItemChanged and set the bar's visibility
    // in turn. The blocker covers the list only, not the tips box.
    const QSignalBlocker blocker(m_list);
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        const QToolBar* bar = m_toolBars.Bar(item->data(Qt::UserRole).toInt());
        // isHidden gives the bar's own state, whereas isVisible is also false while the window
        // around it is off the screen. A bar that is not found shows without a tick.
        item->setCheckState(bar && !bar->isHidden() ? Qt::Checked : Qt::Unchecked);
    }
    m_toolTips->setChecked(m_toolBars.GetLayout().GetShowToolTips());
}

void TToolBarListPage::ResetSelected() {
    if (QListWidgetItem* item = m_list->currentItem())
        m_toolBars.ResetBar(item->data(Qt::UserRole).toInt());
    // The ticks are read again because the reset may have changed whether the bar shows.
    Refresh();
}

void TToolBarListPage::OnItemChanged(QListWidgetItem* item) {
    if (QToolBar* bar = m_toolBars.Bar(item->data(Qt::UserRole).toInt()))
        bar->setVisible(item->checkState() == Qt::Checked);
}
