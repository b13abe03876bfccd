#pragma once

#include <QString>

// A design-content object: one object of the engine's design (library, cell,
// view, instance, net, port, pin) or a file, as the tools see it. This is the
// part the tool framework relies on; the design layer derives the real
// contents from it and answers these operations from the engine's database.
class TDalContentBase {
public:
    virtual ~TDalContentBase() = default;

    // Short name shown to the user and given to the tools made for it.
    virtual QString GetName() const = 0;
    // Path of the object in the design, "/" separated, without the design-name form.
    virtual QString GetDesignPath() const = 0;
    // The name, "::" and the design path; the design path alone for an empty name.
    QString GetToolPath(const QString& kind) const;

    virtual bool IsValid() const { return true; }
    virtual int GetKindCode() const { return 0; }
    virtual int GetEngineTypeCode() const { return 0; }
    virtual void* GetEngineObject() const { return nullptr; }

    virtual bool IsLibrarySet() const { return false; }
    virtual bool IsLibrary() const { return false; }
    virtual bool IsCell() const { return false; }
    virtual bool IsView() const { return false; }
    virtual bool IsInstance() const { return false; }
    virtual bool IsNet() const { return false; }
    virtual bool IsPin() const { return false; }
    virtual bool IsPort() const { return false; }

    // The label that keys a content among others of its kind (the selection
    // callback groups by the label of each object's view).
    virtual QString GetLabel() const { return GetDesignPath(); }
    // The view content that holds this object; NULL for objects outside a view.
    virtual TDalContentBase* GetContext() const { return nullptr; }
    // 0 when both stand for the same design object.
    virtual int Compare(const TDalContentBase& other, bool byName) const;
};
