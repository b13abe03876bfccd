#pragma once

#include <QWidget>

class QComboBox;
class QListWidget;
class TFrameActions;
class TFrameToolBars;

// The "Commands" page of the customization: the ten button groups, the
// buttons of the chosen group, and the buttons of the chosen bar, which the
// user adds to, removes from and reorders; every change shows at once.
class TToolBarCommandsPage : public QWidget {
public:
    TToolBarCommandsPage(TFrameToolBars& toolBars, const TFrameActions& actions, QWidget* parent);

    QListWidget* GetGroups() const { return m_groups; }
    QListWidget* GetGroupButtons() const { return m_groupButtons; }
    QComboBox* GetBarChooser() const { return m_bars; }
    QListWidget* GetBarButtons() const { return m_barButtons; }
    int GetBarId() const;

    // The chosen group's chosen button goes before the chosen bar button (at
    // the end when none is chosen).
    void AddButton();
    void AddSeparator();
    void RemoveButton();
    void MoveButton(int step);

private:
    void ShowGroup();
    void ShowBar(int selectRow);
    void Insert(int button);

    TFrameToolBars& m_toolBars;
    const TFrameActions& m_actions;
    QListWidget* m_groups;
    QListWidget* m_groupButtons;
    QComboBox* m_bars;
    QListWidget* m_barButtons;
};
