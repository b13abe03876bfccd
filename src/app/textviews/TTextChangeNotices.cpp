/*
 * Sets Scintilla's modification event mask from Qt's accessibility state, once at construction and
 * again whenever Qt reports a change.
 */
#include "app/textviews/TTextChangeNotices.h"

#include <Qsci/qsciscintillabase.h>

TTextChangeNotices::TTextChangeNotices(QsciScintillaBase* view) : QObject(view), m_view(view) {
    accessibilityActiveChanged(QAccessible::isActive());
    QAccessible::installActivationObserver(this);
}

TTextChangeNotices::~TTextChangeNotices() {
    // Qt keeps a plain pointer to the observer, so it must be withdrawn before this object goes.
    QAccessible::removeActivationObserver(this);
}

void TTextChangeNotices::accessibilityActiveChanged(bool active) {
    const unsigned long mask =
        active ? QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT : 0UL;
    m_view->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask);
}
