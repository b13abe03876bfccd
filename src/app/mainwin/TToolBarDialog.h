#pragma once

#include <QDialog>

class TFrameToolBars;
class TToolBarListPage;

// "&Tool Bar..." of the View menu: the "Toolbars" dialog over the frame's
// bars (show, hide, reset, tips). Its Customize button ends it with
// kCustomize, after which the "Customize" sheet runs.
class TToolBarDialog : public QDialog {
public:
    static constexpr int kCustomize = 43099;

    TToolBarDialog(TFrameToolBars& toolBars, QWidget* parent);

    TToolBarListPage* GetPage() const { return m_page; }
    // The dialog, and the Customize sheet when asked for.
    static void Run(TFrameToolBars& toolBars, QWidget* parent);

private:
    TToolBarListPage* m_page;
};
