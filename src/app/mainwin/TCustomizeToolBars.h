#pragma once

#include <QDialog>

class TFrameToolBars;
class TToolBarCommandsPage;
class TToolBarListPage;

// The "Customize" sheet: the list of tool bars and the "Commands" page on
// which the buttons of the bars are edited. Changes show at once.
class TCustomizeToolBars : public QDialog {
public:
    TCustomizeToolBars(TFrameToolBars& toolBars, QWidget* parent);

    TToolBarCommandsPage* GetCommandsPage() const { return m_commandsPage; }

private:
    TToolBarListPage* m_listPage;
    TToolBarCommandsPage* m_commandsPage;
};
