#pragma once

#include <QDialog>
#include <QList>
#include <QRect>

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TExpPropPage;

// A property sheet (a row of tabs over the pages, OK and Cancel) or, in
// wizard mode, a stack of pages with Back, Next, Finish and Cancel. When the
// user shows help texts, a header above the pages holds the current page's
// help text, word-wrapped, over a sunken line; the sheet makes room for the
// longest help text of its pages.
class TExpPropSheet : public QDialog {
    Q_OBJECT
public:
    // The answers of DoModal.
    enum Result { kIdOk = 1, kIdCancel = 2, kIdWizardFinish = 12325 };
    // The wizard buttons a page enables (message kSetWizardButtons, lParam).
    enum WizardButtons { kWizBack = 1, kWizNext = 2, kWizFinish = 4, kWizDisabledFinish = 8 };

    // Where the header's parts stand and how far the pages move.
    struct THeaderLayout {
        bool visible = false;
        QRect title;
        QRect separator;
        int pageOffset = 0;
    };
    // The header rules: the title is as high as the current page's text,
    // the line below it (a plain sheet: below the highest text); a wizard
    // moves its pages by the current text's height, a plain sheet by the
    // highest. Nothing shows and nothing moves when the header is off.
    static THeaderLayout LayoutHeader(bool shown, bool wizard, int maxHeight, int pageHeight, int left,
                                      int right);

    TExpPropSheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);

    // Takes the page.
    void AddPage(TExpPropPage* page, const QString& title);
    void SetWizardMode() { m_wizard = true; }
    bool IsWizard() const { return m_wizard; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    TExpPropPage* GetPage(int index) const { return m_pages.value(index); }
    QString GetPageTitle(int index) const { return m_pageTitles.value(index); }
    int GetActiveIndex() const { return m_active; }
    // Leaves the current page (when it agrees) for another.
    bool SetActivePage(int index);
    // Runs the sheet; kIdOk, kIdCancel or kIdWizardFinish.
    int DoModal();
    // The current page's choice of wizard buttons: Back and Next as the
    // flags say, Finish on the last page unless kWizDisabledFinish. A page
    // change gives every button its place's default again.
    void SetWizardButtons(int flags);
    QPushButton* GetBackButton() const { return m_back; }
    QPushButton* GetNextButton() const { return m_next; }
    QPushButton* GetFinishButton() const { return m_finish; }

    // After a page change: a wizard moves the page below its header, a plain
    // sheet moves its pages once; the title shows the current text.
    void UpdateLayout();
    // The header's text; the header hides while the text needs no room.
    void SetPageTitle(const QString& text);
    bool IsHeaderShown() const { return m_headerShown; }
    void GetHeaderMargins(int& left, int& right) const;
    // The wrapped height of a text in the header's width, plus 2; 0 when empty.
    int GetTextHeaderHeight(const QString& text) const;
    int GetPageHeaderHeight() const { return GetTextHeaderHeight(m_title); }
    // The highest header of all pages' help texts, computed once.
    int GetMaxHeaderHeight() const;

    QLabel* GetTitleControl() const { return m_titleControl; }
    QFrame* GetSeparator() const { return m_separator; }
    // The tab widget of a sheet or the page stack of a wizard (after the first show).
    QWidget* GetPageArea() const { return m_pageArea; }

    void setVisible(bool visible) override;

protected:
    // Builds the header once, before the sheet first shows.
    virtual void OnInitDialog();
    void resizeEvent(QResizeEvent* event) override;
    // Pages post their wizard buttons as message kSetWizardButtons.
    bool event(QEvent* event) override;

private:
    void BuildSheet();
    void BuildWizard();
    void Finish(int result);
    void UpdateWizardButtons();
    void PlaceHeader();

    QList<TExpPropPage*> m_pages;
    QList<QString> m_pageTitles;
    int m_firstPage;
    int m_active = -1;
    bool m_wizard = false;
    bool m_initialized = false;
    bool m_firstLayout = true;
    mutable int m_maxHeaderHeight = -1;
    QString m_title;
    bool m_headerShown;
    QLabel* m_titleControl = nullptr;
    QFrame* m_separator = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_pageArea = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    int m_baseTopMargin = 0;
};
