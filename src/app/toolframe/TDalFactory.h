#pragma once

#include "app/toolframe/TDalToolBase.h"

#include <functional>
#include <memory>

class TDalContentFile;
class TDalGuiTool;
class TDocManager;
class TGuiDocument;
class THVRMultiDocTemplate;
class TView;

// Makes and shows the tools of one kind and owns their document template. Its
// name reads "object factory::<name>".
class TDalFactory : public TDalToolBase {
public:
    // Which views show the factory's tools.
    using ViewClass = std::function<bool(const TView*)>;

    explicit TDalFactory(const QString& name);
    ~TDalFactory() override;

    virtual THVRMultiDocTemplate* GetDocTemplate() { return nullptr; }
    virtual ViewClass GetViewClass() { return {}; }
    virtual bool InitFactory() { return true; }
    virtual void ShutdownFactory() {}
    // Factories with windows add their template to the application here.
    virtual bool AddDocTemplates(TDocManager& manager) {
        (void)manager;
        return false;
    }
    // A new, unregistered tool for a design content.
    virtual TDalToolBase* CreateTool(TDalContentBase* content, int a, int b);
    // A new, unregistered tool for a file.
    virtual TDalToolBase* CreateToolForContent(TDalContentFile* content, int a, int b);
    // Opens the tool's window, or brings an open one to the front; the document or NULL.
    virtual TGuiDocument* ShowTool(TDalGuiTool* tool, int a, int b);

    // A view class that takes the views of one C++ class.
    template <class V> static ViewClass ViewClassOf() {
        return [](const TView* view) { return dynamic_cast<const V*>(view) != nullptr; };
    }

private:
    // The one-word owner link back to the factory.
    struct OwnerLink {
        TDalFactory* factory;
    };
    std::unique_ptr<OwnerLink> m_ownerLink;
};
