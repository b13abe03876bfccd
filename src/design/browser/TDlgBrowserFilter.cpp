/*
 * Lists the tree item definitions with a tick for each visible one and writes the ticks back on
 * request. Clicks change only the list, through Toggle; the definitions stay as they are until
 * Apply runs.
 */
#include "design/browser/TDlgBrowserFilter.h"

#include "design/browser/TGuiTreeItemDef.h"
#include "design/browser/TGuiTreeItemDefTable.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

const QString TDlgBrowserFilter::kTitle = QStringLiteral("Browser View Options");

TDlgBrowserFilter::TDlgBrowserFilter(QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this)), m_info(new QLabel(this)) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_info);
    m_info->setWordWrap(true);
    // Without a table the page stays empty.
    if (const TGuiTreeItemDefTable* table = TGuiTreeItemDefTable::GetTreeItemDefTable()) {
        for (int i = 0; i < table->GetSize(); ++i) {
            auto* item = new QListWidgetItem(table->GetAt(i)->GetKey(), m_list);
            // Qt::ItemIsUserCheckable is left out, so Qt does not flip the box itself; with it, a
            // click on the box would be flipped twice, once by Qt and once by Toggle.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(table->GetAt(i)->IsVisible() ? Qt::Checked : Qt::Unchecked);
        }
    }
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Toggle(m_list->row(item)); });
}

void TDlgBrowserFilter::Toggle(int row) {
    QListWidgetItem* item = m_list->item(row);
    if (item == nullptr)
        return;
    const bool wasTicked = item->checkState() == Qt::Checked;
    item->setCheckState(wasTicked ? Qt::Unchecked : Qt::Checked);
    // Stays set even when a second click restores the first state.
    m_modified = true;
    // Unticking "Net" gives "Hide Net items in Design Browser".
    m_info->setText((wasTicked ? QStringLiteral("Hide %1 items in Design Browser")
                               : QStringLiteral("Show %1 items in Design Browser"))
                        .arg(item->text()));
}

void TDlgBrowserFilter::Apply() {
    const TGuiTreeItemDefTable* table = TGuiTreeItemDefTable::GetTreeItemDefTable();
    if (table == nullptr)
        return;
    // Entries are matched by key, not by row, and one whose definition is gone is skipped.
    for (int i = 0; i < m_list->count(); ++i)
        if (TGuiTreeItemDef* definition = table->FindItemDef(m_list->item(i)->text()))
            definition->SetVisible(m_list->item(i)->checkState() == Qt::Checked);
}

QString TDlgBrowserFilter::GetInfoText() const {
    return m_info->text();
}
