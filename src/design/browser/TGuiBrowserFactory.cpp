/*
 * Connects the design browser to the framework: it registers one document template that makes the
 * document, child frame and view, and creates a browser tool for a given content.
 */
#include "design/browser/TGuiBrowserFactory.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/TToolDocTemplate.h"
#include "design/browser/TGuiBrowserChildFrame.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/browser/TGuiBrowserTool.h"
#include "design/browser/TGuiBrowserView.h"

TGuiBrowserFactory::TGuiBrowserFactory() : TDalFactory(TGuiBrowserTool::kName) {}

TDalFactory::ViewClass TGuiBrowserFactory::GetViewClass() {
    return ViewClassOf<TGuiBrowserView>();
}

bool TGuiBrowserFactory::AddDocTemplates(TDocManager& manager) {
    // The stored pointer doubles as the mark that registration is done, so a second call adds
    // nothing and returns false.
    if (m_template != nullptr)
        return false;
    m_template = manager.AddDocTemplate(std::make_unique<TToolDocTemplate>(
        kTemplateId, QStringLiteral("\nDesign Browser\n\n\n\n\n"), [] { return new TGuiBrowserDoc; },
        [] { return new TGuiBrowserChildFrame; }, [] { return new TGuiBrowserView; }));
    return m_template != nullptr;
}

TDalToolBase* TGuiBrowserFactory::CreateTool(TDalContentBase* content, int, int) {
    return new TGuiBrowserTool(content);
}
