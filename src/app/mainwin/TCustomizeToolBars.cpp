/*
 * Assembles the dialog from its two pages, which both work on the same TFrameToolBars object. That
 * is why it has a Close button and no OK or Cancel: there is nothing left to commit.
 */
#include "app/mainwin/TCustomizeToolBars.h"

#include "app/mainwin/TFrameToolBars.h"
#include "app/mainwin/TToolBarCommandsPage.h"
#include "app/mainwin/TToolBarListPage.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

TCustomizeToolBars::TCustomizeToolBars(TFrameToolBars& toolBars, QWidget* parent)
    : QDialog(parent), m_listPage(new TToolBarListPage(toolBars, this)),
      m_commandsPage(new TToolBarCommandsPage(toolBars, toolBars.GetActions(), this)) {
    setWindowTitle(QStringLiteral("Customize"));
    auto* pages = new QTabWidget(this);
    pages->addTab(m_listPage, QStringLiteral("Toolbars"));
    pages->addTab(m_commandsPage, QStringLiteral("Commands"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    // The Commands page may have changed the bars, so the list is refreshed at each change of tab.
    connect(pages, &QTabWidget::currentChanged, m_listPage, [this] { m_listPage->Refresh(); });
}
