/*
 * Builds a one-field dialog in which every text change runs UpdateOk, so OK follows the same name
 * test that accept applies. m_libraryName changes only in SetLibraryName and in a successful
 * accept, so Cancel keeps the earlier name.
 */
#include "options/TChangeWorkLib.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TChangeWorkLib::TChangeWorkLib(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit(this)) {
    setWindowTitle(tr("Change work library"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Library:"), m_edit);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TChangeWorkLib::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TChangeWorkLib::reject);
    connect(m_edit, &QLineEdit::textChanged, this, &TChangeWorkLib::UpdateOk);
    // The empty field has sent no textChanged yet, so OK is disabled here.
    UpdateOk();
}

void TChangeWorkLib::SetLibraryName(const QString& name) {
    m_libraryName = name;
    m_edit->setText(name);
    m_edit->selectAll();
    UpdateOk();
}

bool TChangeWorkLib::IsStorableLibraryName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char(';')) && name.trimmed() == name;
}

void TChangeWorkLib::accept() {
    // Covers calls that bypass the OK button: the dialog stays open with m_libraryName unchanged.
    if (!IsStorableLibraryName(m_edit->text()))
        return;
    m_libraryName = m_edit->text();
    QDialog::accept();
}

void TChangeWorkLib::UpdateOk() {
    m_ok->setEnabled(IsStorableLibraryName(m_edit->text()));
}
