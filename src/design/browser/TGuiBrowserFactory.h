#pragma once

#include "app/toolframe/TDalFactory.h"

// The factory "Browser": the design browser's tools and its document
// template (document, child frame and view of the browser).
class TGuiBrowserFactory : public TDalFactory {
public:
    static constexpr int kTemplateId = 301;

    TGuiBrowserFactory();

    THVRMultiDocTemplate* GetDocTemplate() override { return m_template; }
    ViewClass GetViewClass() override;
    bool AddDocTemplates(TDocManager& manager) override;
    TDalToolBase* CreateTool(TDalContentBase* content, int a, int b) override;

private:
    // Owned by the document manager.
    THVRMultiDocTemplate* m_template = nullptr;
};
