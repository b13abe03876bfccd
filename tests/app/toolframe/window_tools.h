#pragma once

#include "../docview/test_host.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TGuiDocument.h"
#include "fake_tools.h"

#include <functional>

namespace toolframe_test {

class ToolView : public TWidgetView<QWidget> {};

// A tool document that remembers what it was asked to select.
class ToolDocument : public TGuiDocument {
public:
    int SelectObject(TDalContentBase* content, bool, int) override {
        selected.append(content);
        return 0;
    }
    void GetSelection(TDalContentArray<>& out) const override {
        for (TDalContentBase* content : selected) {
            out.Add(content);
        }
    }
    QList<TDalContentBase*> selected;
};

// A factory with a template and a view class, as the window tools' factories
// have; its views are ToolViews, or what makeView makes of that class.
class WindowFactory : public TDalFactory {
public:
    static constexpr int kTemplateId = 999;

    explicit WindowFactory(
        const QString& name, std::function<ToolView*()> makeView = [] { return new ToolView; })
        : TDalFactory(name), m_template(
                                 kTemplateId, "\n\n" + name + "\n\n\n\n", [] { return new ToolDocument; },
                                 [] { return new THVRMDIChildWin; }, [makeView] { return makeView(); }) {}

    THVRMultiDocTemplate* GetDocTemplate() override { return &m_template; }
    ViewClass GetViewClass() override { return ViewClassOf<ToolView>(); }
    TDalToolBase* CreateTool(TDalContentBase* content, int, int) override {
        return new TDalGuiTool(content, GetNameField());
    }

private:
    THVRMultiDocTemplate m_template;
};

} // namespace toolframe_test
