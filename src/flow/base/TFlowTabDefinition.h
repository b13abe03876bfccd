#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class TFlowPage;
class TSECTabWnd;

// One flow tab: the tab window that holds its pages, its title (on the outer
// tab and as the tree's root item), its pages with their tab labels, the
// button style the pages get (3 the flow tabs, 2 the Physical tab), its icon
// and the modes it shows in. Pages and tab window belong to the bar.
struct TFlowTabDefinition {
    TSECTabWnd* tabWindow = nullptr;
    QString title;
    QList<TFlowPage*> pages;
    QStringList pageTitles;
    int buttonStyle = 3;
    QIcon icon;
    bool advanced = false;
    bool basic = false;

    void AddPage(TFlowPage* page, const QString& pageTitle) {
        pages.append(page);
        pageTitles.append(pageTitle);
    }
    // Drops the pages that are NULL with their titles.
    void RemoveNullPages() {
        for (qsizetype i = pages.size() - 1; i >= 0; --i)
            if (!pages[i]) {
                pages.removeAt(i);
                pageTitles.removeAt(i);
            }
    }
};
