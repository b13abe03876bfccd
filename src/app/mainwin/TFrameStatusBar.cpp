/*
 * Builds one label per pane in enum order, so that a Pane value is also the index by which the
 * text calls find its label in m_panes.
 */
#include "app/mainwin/TFrameStatusBar.h"

#include <QDir>
#include <QLabel>

QString TFrameStatusBar::IndicatorText(int pane) {
    switch (pane) {
    case RunTime:
        return QStringLiteral("Current Runtime: 00:00:00");
    case WorkingDirectory:
        // Blank text that only reserves room: the pane starts at least 91 spaces wide.
        return QString(91, QLatin1Char(' '));
    case LineColumn:
        return QStringLiteral("Ln 9999, Col 9999");
    default:
        return QString();
    }
}

TFrameStatusBar::TFrameStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("59393"));
    for (int pane = 0; pane < PaneCount; ++pane) {
        auto* label = new QLabel(this);
        if (pane == Messages) {
            // The stretch of 1 gives this pane the width that the permanent panes leave over.
            addWidget(label, 1);
        } else {
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(IndicatorText(pane)));
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            addPermanentWidget(label);
        }
        m_panes.append(label);
    }
}

void TFrameStatusBar::SetPaneText(int pane, const QString& text) {
    // An index outside the list yields nullptr, so an unknown pane is ignored.
    if (QLabel* label = m_panes.value(pane, nullptr))
        label->setText(text);
}

QString TFrameStatusBar::GetPaneText(int pane) const {
    const QLabel* label = m_panes.value(pane, nullptr);
    return label ? label->text() : QString();
}

void TFrameStatusBar::UpdateWorkDirPane() {
    QString text;
    if (m_workDir.Refresh(QDir::currentPath(), text))
        SetPaneText(WorkingDirectory, text);
}
