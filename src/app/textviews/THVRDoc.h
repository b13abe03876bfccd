#pragma once

#include "app/toolframe/TGuiDocument.h"

#include <functional>
#include <memory>

class TController;
class THVRView;
class TSECEdit;

// The document of every text window: a tool document whose text lives in a
// text model (TSECEdit) that all its views display. The model reads and
// writes the file, tracks the modified state and carries the language that
// colours the text; this class decides the language for a path and how a
// save asks for a name.
class THVRDoc : public TGuiDocument {
public:
    THVRDoc();
    ~THVRDoc() override;

    TSECEdit* GetModel() const { return m_model.get(); }

    // An empty model with the path's language, read-only or not.
    virtual bool InitModel(const QString& path, bool readOnly);
    // The language configuration for a path: "Default" here.
    virtual void SetLanguageForPath(const QString& path);
    TView* GetView() const { return GetFirstView(); }
    THVRView* GetFirstTextView() const;
    TController* GetFirstViewController() const;

    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    bool SaveModified() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    bool DoSave(const QString& path) override { return DoSave(path, true); }
    // Saves under path; asks for a name when it is empty, and on the first
    // save of the program's first-named document (the transcript's default
    // path). replace makes the saved name the document's; the working
    // directory is the same afterwards.
    virtual bool DoSave(const QString& path, bool replace);

    // The next first-named document's save asks again (a fresh run).
    static void ResetFirstSave();

protected:
    using ModelFactory = std::function<std::unique_ptr<TSECEdit>(THVRDoc* owner)>;
    // The document's model comes from the factory.
    explicit THVRDoc(const ModelFactory& createModel);
    static std::unique_ptr<TSECEdit> CreateModel(THVRDoc* owner);

private:
    // The name a save proposes: the path, or for an unnamed document its
    // title cut at the first blank, "#", "%", ";", "/" or "\" with the
    // template's one default extension.
    QString ProposedName(bool replace) const;

    std::unique_ptr<TSECEdit> m_model;
};
