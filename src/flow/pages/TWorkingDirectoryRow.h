#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The row of the input pages that shows the engine's working directory,
// "Working Directory: [ .../folder ]", beside a button that lets the user
// pick another one. It follows the page's working-directory messages.
class TWorkingDirectoryRow : public QWidget {
public:
    TWorkingDirectoryRow(QWidget* page, QWidget* parent);

    QPushButton* GetButton() const { return m_button; }
    QLabel* GetLabel() const { return m_label; }
    // The label follows the working directory.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_button;
    QLabel* m_label;
};
