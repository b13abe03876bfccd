/*
 * Edits the frame's tool bar layout through two choosers: a group fills the list of buttons on
 * offer, a bar fills the list of buttons it holds. An edit takes three steps in order: change the
 * shared TToolBarLayout, call ApplyLayout for the bar, then rebuild the list with ShowBar. Row
 * numbers are passed on as layout indexes, so the bar's list must match the layout row for row.
 */
#include "app/mainwin/TToolBarCommandsPage.h"

#include "app/mainwin/TFrameActions.h"
#include "app/mainwin/TFrameToolBars.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSeparatorText = QStringLiteral("-------- separator --------");

// A button's row: its icon and its name without the mnemonic.
void AddButtonItem(QListWidget* list, const TFrameActions& actions, int id) {
    auto* item = new QListWidgetItem(list);
    item->setData(Qt::UserRole, id);
    // A null action gives the separator text, but the row's user data still holds the id, and that
    // is what AddButton reads.
    if (const QAction* action = actions.Action(id)) {
        item->setIcon(action->icon());
        // text() returns a copy, so stripping the ampersands leaves the action itself alone:
        // "&Open" is listed as "Open".
        item->setText(action->text().remove(QLatin1Char('&')).trimmed());
    } else {
        item->setText(kSeparatorText);
    }
}

} // namespace

TToolBarCommandsPage::TToolBarCommandsPage(TFrameToolBars& toolBars, const TFrameActions& actions,
                                           QWidget* parent)
    : QWidget(parent), m_toolBars(toolBars), m_actions(actions), m_groups(new QListWidget(this)),
      m_groupButtons(new QListWidget(this)), m_bars(new QComboBox(this)),
      m_barButtons(new QListWidget(this)) {
    for (const TToolBarLayout::Group& group : TToolBarLayout::CommandGroups()) {
        auto* item = new QListWidgetItem(group.title, m_groups);
        item->setData(Qt::UserRole, group.barId);
    }
    for (const TToolBarLayout::Bar& bar : TToolBarLayout::DefaultBars())
        m_bars->addItem(bar.title, bar.id);

    auto* add = new QPushButton(QStringLiteral("&Add >>"), this);
    auto* separator = new QPushButton(QStringLiteral("Add &Separator"), this);
    auto* remove = new QPushButton(QStringLiteral("<< &Remove"), this);
    auto* up = new QPushButton(QStringLiteral("Move &Up"), this);
    auto* down = new QPushButton(QStringLiteral("Move &Down"), this);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* button : {add, separator, remove, up, down})
        moves->addWidget(button);
    moves->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Categories:"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Buttons:"), this), 0, 1);
    layout->addWidget(m_bars, 0, 3);
    layout->addWidget(m_groups, 1, 0);
    layout->addWidget(m_groupButtons, 1, 1);
    layout->addLayout(moves, 1, 2);
    layout->addWidget(m_barButtons, 1, 3);

    // Connected before setCurrentRow(0) below, whose signal fills the button list for the first
    // group.
    connect(m_groups, &QListWidget::currentRowChanged, this, [this] { ShowGroup(); });
    connect(m_bars, &QComboBox::currentIndexChanged, this, [this] { ShowBar(-1); });
    connect(add, &QPushButton::clicked, this, &TToolBarCommandsPage::AddButton);
    connect(separator, &QPushButton::clicked, this, &TToolBarCommandsPage::AddSeparator);
    connect(remove, &QPushButton::clicked, this, &TToolBarCommandsPage::RemoveButton);
    connect(up, &QPushButton::clicked, this, [this] { MoveButton(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveButton(1); });
    m_groups->setCurrentRow(0);
    // The chooser selected its first bar while it was being filled, before its signal was
    // connected, so that bar has to be shown by hand.
    ShowBar(-1);
}

int TToolBarCommandsPage::GetBarId() const {
    return m_bars->currentData().toInt();
}

void TToolBarCommandsPage::ShowGroup() {
    m_groupButtons->clear();
    const QListWidgetItem* group = m_groups->currentItem();
    const TToolBarLayout::Bar* bar =
        group ? TToolBarLayout::FindDefaultBar(group->data(Qt::UserRole).toInt()) : nullptr;
    // The list was cleared above, so without a group or a matching bar it stays empty.
    if (!bar)
        return;
    for (int id : bar->buttons)
        if (id != 0)
            AddButtonItem(m_groupButtons, m_actions, id);
    m_groupButtons->setCurrentRow(0);
}

void TToolBarCommandsPage::ShowBar(int selectRow) {
    m_barButtons->clear();
    // Separators get a row too, so that row n stands for index n of the layout's list.
    for (int id : m_toolBars.GetLayout().GetButtons(GetBarId()))
        AddButtonItem(m_barButtons, m_actions, id);
    m_barButtons->setCurrentRow(selectRow);
}

void TToolBarCommandsPage::Insert(int button) {
    const int row = m_barButtons->currentRow();
    // With no row chosen, row is -1, which InsertButton takes as the end of the bar.
    m_toolBars.GetLayout().InsertButton(GetBarId(), row, button);
    m_toolBars.ApplyLayout(GetBarId());
    // The list still holds the old rows here. The new button takes the place of the chosen row;
    // with none chosen it comes last, so on a bar of 4 buttons row 4 is selected.
    ShowBar(row < 0 ? m_barButtons->count() : row);
}

void TToolBarCommandsPage::AddButton() {
    if (const QListWidgetItem* item = m_groupButtons->currentItem())
        Insert(item->data(Qt::UserRole).toInt());
}

void TToolBarCommandsPage::AddSeparator() {
    Insert(0);
}

void TToolBarCommandsPage::RemoveButton() {
    const int row = m_barButtons->currentRow();
    if (row < 0)
        return;
    m_toolBars.GetLayout().RemoveButton(GetBarId(), row);
    m_toolBars.ApplyLayout(GetBarId());
    // The count is still the old one, so count - 2 is the last row after the removal: removing row
    // 3 of 4 selects row 2, and removing the only row gives -1, no selection.
    ShowBar(qMin(row, m_barButtons->count() - 2));
}

void TToolBarCommandsPage::MoveButton(int step) {
    const int row = m_barButtons->currentRow();
    const int target = row + step;
    // The test of row is needed beside those of target: with nothing chosen, row -1 and step 1
    // give target 0, which looks valid.
    if (row < 0 || target < 0 || target >= m_barButtons->count())
        return;
    m_toolBars.GetLayout().MoveButton(GetBarId(), row, step);
    m_toolBars.ApplyLayout(GetBarId());
    ShowBar(target);
}
