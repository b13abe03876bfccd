#pragma once

#include "app/docview/TDocument.h"
#include "app/toolframe/TDalContentArray.h"

class TDalGuiTool;
class QWidget;

// The document under every tool window: it links the document to the window
// tool that shows it, gives tool windows one vocabulary for selecting design
// objects and asking what is selected, and removes its tool from the registry
// when it closes.
class TGuiDocument : public TDocument {
public:
    TGuiDocument();

    // Also keeps the path of the first tool document of the process ever named.
    void SetPathName(const QString& path, bool addToRecentList = true) override;
    // The framework's open; TRUE whatever it answered.
    bool OnOpenDocument(const QString& path) override;
    // Unregisters (and so deletes) the tool, then closes.
    void OnCloseDocument() override;

    virtual int SelectObject(TDalContentBase* content, bool add, int flag);
    // SelectObject for every element in order; 0.
    virtual int SelectObjects(const TDalContentArray<>& objects, int payload, int flag);
    void GetSelectedLibraries(TDalContentArray<>& out);
    void GetSelectedCells(TDalContentArray<>& out);
    void GetSelectedViews(TDalContentArray<>& out);
    void GetSelectedInstances(TDalContentArray<>& out);
    void GetSelectedInstancesAndViews(TDalContentArray<>& out);
    void GetSelectedPorts(TDalContentArray<>& out);
    void GetSelectedPins(TDalContentArray<>& out);
    void GetSelectedNets(TDalContentArray<>& out);
    virtual bool SetObjects(const TDalContentArray<>& objects, bool notifyTool);
    virtual bool SetObject(TDalContentBase* content, bool notifyTool);
    virtual bool OnContentChanged(TDalContentBase* content);
    virtual void MarkModified(bool modified) { SetModifiedFlag(modified); }
    virtual QString GetContentName() const { return QString(); }
    virtual QWidget* GetControl() const { return nullptr; }
    // Stores the tool and, when it is not NULL, this document in its record.
    virtual void SetTool(TDalGuiTool* tool);
    TDalGuiTool* GetTool() const { return m_tool; }
    // Every document with a selection adds it here.
    virtual void GetSelection(TDalContentArray<>& out) const;

    const QString& GetFirstPath() const { return m_firstPath; }
    // Lets the next document named take the first path again (a fresh start).
    static void ResetFirstPath();

private:
    template <class Test> void AppendSelected(TDalContentArray<>& out, Test test) const;

    QString m_firstPath;
    TDalGuiTool* m_tool = nullptr;
};
