/*
 * Stacks the report view over the console view in a splitter and keeps the upper pane's share
 * across size changes. Dragging the handle stores the new share through RememberSplit, and
 * resizeEvent applies the stored share to the new height. Focus events seen by the event filter
 * choose the active pane, which in turn chooses the window title.
 */
#include "app/textviews/TMDIReportWin.h"

#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TTCLView.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QSplitter>
#include <cmath>

namespace {
constexpr int kMinConsoleHeight = 100;
constexpr int kInitialHeight = 500;
} // namespace

TMDIReportWin::TMDIReportWin(THVRReportDoc* doc, QWidget* parent) : QMdiSubWindow(parent) {
    // While this is set, the split functions neither measure nor move anything, so size changes
    // during construction leave the stored share alone.
    m_creating = true;
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    m_reportView = new THVRReportView(doc, m_splitter);
    m_consoleView = new TTCLView(doc, m_splitter);
    m_splitter->addWidget(m_reportView);
    m_splitter->addWidget(m_consoleView);
    const int h = (kInitialHeight / 10) * 8;
    m_splitter->setSizes({h, h / 8});
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    QObject::connect(m_splitter, &QSplitter::splitterMoved, this, [this] { RememberSplit(); });
    setWidget(m_splitter);
    resize(800, kInitialHeight);
    m_reportView->installEventFilter(this);
    m_consoleView->installEventFilter(this);
    if (doc)
        doc->AttachViews(m_reportView, m_consoleView);
    m_creating = false;
    OnUpdateFrameTitle();
}

int TMDIReportWin::ClientHeight() const {
    return m_splitter ? m_splitter->height() : 0;
}

double TMDIReportWin::GetSplitPercentage() const {
    const int height = ClientHeight();
    if (m_creating || !m_splitter || height == 0)
        return 0;
    // The division is between integers, so the result is cut to a whole percentage: 395 of 500
    // gives 79.
    return m_splitter->sizes().value(0) * 100 / height;
}

void TMDIReportWin::SetSplitPercentage(float pct) {
    const int height = ClientHeight();
    if (m_creating || !m_splitter || height == 0)
        return;
    pct = std::clamp(pct, 20.0f, 80.0f);
    m_splitPercentage = pct;
    // At height 500 and 80 percent this gives 405. With a 5 pixel handle 90 would remain for the
    // console, which is under its minimum, so the upper pane gives up 10 and the sizes become 395
    // and 100.
    int row0 = std::abs(static_cast<int>(std::trunc(height * pct * 0.01 + 5.0)));
    int row1 = std::max(0, height - row0 - m_splitter->handleWidth());
    if (row1 < kMinConsoleHeight) {
        row0 = std::max(0, row0 + row1 - kMinConsoleHeight);
        row1 = kMinConsoleHeight;
    }
    m_splitter->setSizes({row0, row1});
}

void TMDIReportWin::ActivateConsolePane() {
    SetActivePane(1);
    m_consoleView->setFocus();
}

void TMDIReportWin::SetActivePane(int row) {
    m_activeRow = row;
    OnUpdateFrameTitle();
}

void TMDIReportWin::OnUpdateFrameTitle() {
    setWindowTitle(m_activeRow == 1 ? QStringLiteral("Command Line")
                                    : QStringLiteral("Information - Read Only"));
}

// A result of 0 means that the split cannot be measured now, so the stored share stays.
void TMDIReportWin::RememberSplit() {
    if (double pct = GetSplitPercentage(); pct > 0)
        m_splitPercentage = static_cast<float>(pct);
}

// The split keeps its proportion: the percentage from before the size change
// is set again afterwards.
void TMDIReportWin::resizeEvent(QResizeEvent* e) {
    QMdiSubWindow::resizeEvent(e);
    SetSplitPercentage(m_splitPercentage);
    OnUpdateFrameTitle();
}

void TMDIReportWin::closeEvent(QCloseEvent* e) {
    e->ignore();
}

bool TMDIReportWin::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn)
        SetActivePane(watched == m_consoleView ? 1 : 0);
    return QMdiSubWindow::eventFilter(watched, e);
}
