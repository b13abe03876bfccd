/*
 * Keeps a page's title and modified mark, and signals only when the mark really changes.
 */
#include "app/gui_util/TPropertyPage.h"

TPropertyPage::TPropertyPage(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {
    setWindowTitle(title);
}

void TPropertyPage::SetModified(bool modified) {
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}
