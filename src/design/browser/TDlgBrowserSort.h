#pragma once

#include <QDialog>

class QButtonGroup;

// "Sort": by name (0) or by type (1).
class TDlgBrowserSort : public QDialog {
public:
    TDlgBrowserSort(int choice, QWidget* parent = nullptr);

    // -1 when nothing is chosen.
    int GetChoice() const;
    void SetChoice(int choice);

private:
    QButtonGroup* m_group;
};
