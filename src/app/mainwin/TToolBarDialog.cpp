/*
 * Shows the tool bar list as a modal dialog and uses its result code to tell a plain close from a
 * request to customize.
 */
#include "app/mainwin/TToolBarDialog.h"

#include "app/mainwin/TCustomizeToolBars.h"
#include "app/mainwin/TToolBarListPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TToolBarDialog::TToolBarDialog(TFrameToolBars& toolBars, QWidget* parent)
    : QDialog(parent), m_page(new TToolBarListPage(toolBars, this)) {
    setWindowTitle(QStringLiteral("Toolbars"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* customize =
        buttons->addButton(QStringLiteral("&Customize..."), QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_page);
    layout->addWidget(buttons);
    // Close has the reject role, so it arrives as rejected. The page applies ticks at once, so
    // there is nothing to cancel and the dialog ends as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    connect(customize, &QPushButton::clicked, this, [this] { done(kCustomize); });
}

void TToolBarDialog::Run(TFrameToolBars& toolBars, QWidget* parent) {
    TToolBarDialog dialog(toolBars, parent);
    if (dialog.exec() != kCustomize)
        return;
    // The first dialog has left its event loop by now, so the two are not open together.
    TCustomizeToolBars sheet(toolBars, parent);
    sheet.exec();
}
