/*
 * Asks for the sort order with two radio buttons, whose ids in the button group are the choice
 * values.
 */
#include "design/browser/TDlgBrowserSort.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

TDlgBrowserSort::TDlgBrowserSort(int choice, QWidget* parent)
    : QDialog(parent), m_group(new QButtonGroup(this)) {
    setWindowTitle(QStringLiteral("Sort"));
    auto* layout = new QVBoxLayout(this);
    int id = 0;
    for (const char* text : {"By &Name", "By &Type"}) {
        auto* button = new QRadioButton(QString::fromLatin1(text), this);
        // Ids are given explicitly, 0 and then 1, because Qt would otherwise assign negative ones.
        m_group->addButton(button, id++);
        layout->addWidget(button);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    SetChoice(choice);
}

int TDlgBrowserSort::GetChoice() const {
    return m_group->checkedId();
}

void TDlgBrowserSort::SetChoice(int choice) {
    // An unknown value changes nothing; passed to the constructor, it leaves both buttons unticked
    // and GetChoice at -1.
    if (QAbstractButton* button = m_group->button(choice))
        button->setChecked(true);
}
