/*
 * Builds the page area and buttons when the dialog first becomes visible; until then pages are
 * only collected and SetActivePage just notes the starting page, so pages and wizard mode must be
 * set before that. Tab changes, Back and Next all go through SetActivePage, which asks the old
 * page, switches, then calls the new page's OnSetActive. That call comes back through SetPageTitle
 * and UpdateLayout to fill the header and move the pages.
 */
#include "app/gui_util/TExpPropSheet.h"

#include "app/gui_util/TExpPropPage.h"
#include "app/gui_util/TExtendedHelpSetting.h"
#include "app/gui_util/TextMeasure.h"
#include "app/gui_util/WindowMessages.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

constexpr int kHeaderLeft = 13;
constexpr int kHeaderRightMargin = 27;

} // namespace

TExpPropSheet::THeaderLayout TExpPropSheet::LayoutHeader(bool shown, bool wizard, int maxHeight,
                                                         int pageHeight, int left, int right) {
    THeaderLayout layout;
    if (!shown)
        return layout;
    // With a highest text of 40 and a current text of 20, a wizard puts the line at 21 and moves
    // its pages by 20, a plain sheet uses 41 and 40. A plain sheet keeps that room even on a page
    // without help text, so its pages do not jump.
    layout.visible = pageHeight != 0;
    layout.title = QRect(left, 0, right - left, pageHeight);
    layout.separator = QRect(left, (wizard ? pageHeight : maxHeight) + 1, right, 2);
    layout.pageOffset = wizard ? pageHeight : maxHeight;
    return layout;
}

TExpPropSheet::TExpPropSheet(const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent), m_firstPage(firstPage) {
    setWindowTitle(caption);
    const TExtendedHelpSetting* setting = TExtendedHelpSetting::Current();
    m_headerShown = setting && setting->GetExtendedHelpText();
}

void TExpPropSheet::AddPage(TExpPropPage* page, const QString& title) {
    page->setParent(this);
    page->hide();
    page->SetSheet(this);
    m_pages.append(page);
    m_pageTitles.append(title);
    // The new page may have a longer help text, so the cached height must be measured again.
    m_maxHeaderHeight = -1;
}

void TExpPropSheet::setVisible(bool visible) {
    if (visible && !m_initialized) {
        // Set before OnInitDialog, whose SetActivePage call would otherwise only store the index
        // and activate nothing.
        m_initialized = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

int TExpPropSheet::DoModal() {
    const int result = exec();
    // Cancel and Escape both end the dialog as Rejected, which is 0; callers get 2.
    return result == QDialog::Rejected ? kIdCancel : result;
}

void TExpPropSheet::OnInitDialog() {
    if (m_wizard)
        BuildWizard();
    else
        BuildSheet();
    m_baseTopMargin = m_layout->contentsMargins().top();
    ensurePolished();
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    // The first page's activation may already move the pages and stretch the
    // sheet; the sheet grows by the header's height once.
    const int height = this->height();
    // Without pages this asks for page 0, is refused, and m_active stays -1.
    SetActivePage(std::clamp(m_firstPage, 0, std::max(0, GetPageCount() - 1)));
    if (!m_headerShown)
        return;
    resize(width(), height + GetMaxHeaderHeight());
    m_titleControl = new QLabel(QStringLiteral("test"), this);
    m_titleControl->setTextFormat(Qt::PlainText);
    m_titleControl->setWordWrap(true);
    m_titleControl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleControl->setFont(GetGuiFont());
    m_separator = new QFrame(this);
    m_separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    if (!m_wizard)
        UpdateLayout();
    // The first activation came before the label existed and could only store its text; this shows
    // and places it.
    SetPageTitle(m_title);
}

void TExpPropSheet::BuildSheet() {
    auto* tabs = new QTabWidget(this);
    for (int i = 0; i < GetPageCount(); ++i)
        tabs->addTab(m_pages[i], m_pageTitles[i]);
    // Connected after the tabs are filled, because adding the first tab already emits
    // currentChanged.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { SetActivePage(index); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (m_active < 0 || m_pages[m_active]->OnKillActive())
            Finish(kIdOk);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Finish(kIdCancel); });
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(tabs, 1);
    m_layout->addWidget(buttons);
    m_pageArea = tabs;
}

void TExpPropSheet::BuildWizard() {
    m_stack = new QStackedWidget(this);
    for (TExpPropPage* page : m_pages)
        m_stack->addWidget(page);
    m_back = new QPushButton(tr("< &Back"), this);
    m_next = new QPushButton(tr("&Next >"), this);
    m_finish = new QPushButton(tr("Finish"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    connect(m_back, &QPushButton::clicked, this, [this] { SetActivePage(m_active - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { SetActivePage(m_active + 1); });
    connect(m_finish, &QPushButton::clicked, this, [this] {
        // OnWizardFinish runs only after OnKillActive has agreed; either one can keep the wizard
        // open.
        if (m_active < 0 || (m_pages[m_active]->OnKillActive() && m_pages[m_active]->OnWizardFinish()))
            Finish(kIdWizardFinish);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(kIdCancel); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {m_back, m_next, m_finish, cancel})
        buttons->addWidget(button);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_stack, 1);
    m_layout->addLayout(buttons);
    m_pageArea = m_stack;
}

void TExpPropSheet::Finish(int result) {
    done(result == kIdCancel ? QDialog::Rejected : result);
}

bool TExpPropSheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return false;
    if (!m_initialized) {
        m_firstPage = index;
        return true;
    }
    if (index == m_active)
        return true;
    auto* tabs = qobject_cast<QTabWidget*>(m_pageArea);
    if (m_active >= 0 && !m_pages[m_active]->OnKillActive()) {
        // The tab widget has already switched when its signal arrives, so a refusal has to put the
        // old tab back, with signals blocked so that this does not count as another change.
        if (tabs) {
            const QSignalBlocker blocker(tabs);
            tabs->setCurrentIndex(m_active);
        }
        return false;
    }
    m_active = index;
    if (tabs) {
        const QSignalBlocker blocker(tabs);
        tabs->setCurrentIndex(index);
    } else {
        m_stack->setCurrentIndex(index);
        UpdateWizardButtons();
    }
    // Comes after the button defaults are set, so a page can change them from here.
    m_pages[index]->OnSetActive();
    return true;
}

void TExpPropSheet::UpdateWizardButtons() {
    const bool last = m_active == GetPageCount() - 1;
    m_back->setEnabled(m_active > 0);
    m_next->setEnabled(!last);
    m_finish->setEnabled(last);
    (last ? m_finish : m_next)->setDefault(true);
}

void TExpPropSheet::SetWizardButtons(int flags) {
    if (!m_wizard || !m_back)
        return;
    const bool last = m_active == GetPageCount() - 1;
    // The flags can only narrow what the position allows: kWizBack | kWizNext (3) on the first of
    // three pages enables Next alone. kWizFinish is not read.
    m_back->setEnabled((flags & kWizBack) != 0 && m_active > 0);
    m_next->setEnabled((flags & kWizNext) != 0 && !last);
    m_finish->setEnabled(last && (flags & kWizDisabledFinish) == 0);
}

bool TExpPropSheet::event(QEvent* event) {
    if (event->type() == THVRMessageEvent::EventType()) {
        auto* message = static_cast<THVRMessageEvent*>(event);
        if (message->Message() == hvr_msg::kSetWizardButtons) {
            SetWizardButtons(static_cast<int>(message->LParam()));
            return true;
        }
    }
    return QDialog::event(event);
}

void TExpPropSheet::GetHeaderMargins(int& left, int& right) const {
    // right is an x position, not a margin: a width of 400 gives 13 and 373, which leaves 360 for
    // the text.
    left = kHeaderLeft;
    right = width() - kHeaderRightMargin;
}

int TExpPropSheet::GetTextHeaderHeight(const QString& text) const {
    if (text.isEmpty())
        return 0;
    int left = 0;
    int right = 0;
    GetHeaderMargins(left, right);
    const QFont font = GetGuiFont();
    return CalcWrappedTextHeight(text, &font, right - left, this) + 2;
}

int TExpPropSheet::GetMaxHeaderHeight() const {
    if (m_maxHeaderHeight < 0) {
        // From here on the height counts as known, even if it stays 0; it holds for the width of
        // this call until AddPage resets it.
        m_maxHeaderHeight = 0;
        for (const TExpPropPage* page : m_pages)
            m_maxHeaderHeight = std::max(m_maxHeaderHeight, GetTextHeaderHeight(page->GetHelpText()));
    }
    return m_maxHeaderHeight;
}

void TExpPropSheet::UpdateLayout() {
    if (m_headerShown && m_layout && (m_firstLayout || m_wizard)) {
        int left = 0;
        int right = 0;
        GetHeaderMargins(left, right);
        const int offset =
            LayoutHeader(true, m_wizard, GetMaxHeaderHeight(), GetPageHeaderHeight(), left, right).pageOffset;
        // The offset is added to the top margin saved at the start, not to the present one, so
        // page changes do not add up: with 9 saved, wizard texts of 20 and 35 give 29 and 44.
        const QMargins margins = m_layout->contentsMargins();
        m_layout->setContentsMargins(margins.left(), m_baseTopMargin + offset, margins.right(),
                                     margins.bottom());
        m_layout->activate();
        m_firstLayout = false;
    }
    if (m_titleControl)
        m_titleControl->setText(m_title);
}

void TExpPropSheet::SetPageTitle(const QString& text) {
    if (!m_headerShown)
        return;
    // Stored even before the label exists, since the layout and the end of OnInitDialog read it.
    m_title = text;
    if (!m_titleControl)
        return;
    m_titleControl->setText(text);
    PlaceHeader();
    update();
}

void TExpPropSheet::PlaceHeader() {
    if (!m_titleControl)
        return;
    int left = 0;
    int right = 0;
    GetHeaderMargins(left, right);
    const THeaderLayout layout =
        LayoutHeader(m_headerShown, m_wizard, GetMaxHeaderHeight(), GetPageHeaderHeight(), left, right);
    m_titleControl->setGeometry(layout.title);
    m_separator->setGeometry(layout.separator);
    m_titleControl->setVisible(layout.visible);
    m_separator->setVisible(layout.visible);
}

void TExpPropSheet::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A new width wraps the text differently, so the title's height is measured again.
    PlaceHeader();
}
