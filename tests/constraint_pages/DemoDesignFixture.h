#pragma once

#include "constraints/ConstraintFixture.h"

#include <QString>

class QWidget;
class TFlowPage;
class TGlobalConOptions;

// Halvaro started with the constraint API and tool; each test may read the
// demonstration design for iCE40 through the flow bar as a designer does.
class DemoDesignTest : public ConstraintTest {
protected:
    void ReadDemoDesign();
    TGlobalConOptions& GlobalOptions();
    // The page made as the flow bar makes it, then shown and activated.
    static void ShowPage(TFlowPage& page);
    // Types into a line edit as the user does (select all, then the keys).
    static void TypeInto(QWidget* edit, const QString& text);
    // Empties a line edit as the user does.
    static void ClearField(QWidget* edit);
    static void Click(QWidget* button);
    // The transcript lines since the test began that start with "->".
    QStringList EchoedLines() const;
    // The bar's constraint page of that class, or null.
    template <class Page> Page* FindPage() const {
        for (const auto& [page, title] : bar->GetConstraintPages())
            if (auto* found = qobject_cast<Page*>(page))
                return found;
        return nullptr;
    }
};
