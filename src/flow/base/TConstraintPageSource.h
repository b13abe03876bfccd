#pragma once

#include "app/gui_util/TInstalledService.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;
class TFlowPage;
class TOptions;

// The constraint pages and the constraint API belong to a layer above the
// flow bar; that layer installs their source at start-up. Without one the bar
// has no Constraints tab.
class TConstraintPageSource : public TInstalledService<TConstraintPageSource> {
public:
    virtual ~TConstraintPageSource() = default;
    // The constraint API bound to the present design, or to the library set
    // without one; FALSE when there is no API.
    virtual bool BindPresentDesign() = 0;
    // The constraint tab's pages in their order with their tab titles, made
    // as children of the parent, given the options they edit.
    virtual QList<QPair<TFlowPage*, QString>> CreatePages(TOptions* options, QWidget* parent) = 0;
    // The global constraints of these pages (as CreatePages made them) back
    // to their defaults, the page that shows them refreshed.
    virtual void ResetGlobalConstraints(const QList<QPair<TFlowPage*, QString>>& pages) = 0;
};
