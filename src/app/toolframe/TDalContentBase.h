#pragma once

#include "app/toolframe/ContentMemory.h"
#include "engine/api/hilight_path.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

template <class T> class TDalContentArray;
struct TDalTraceState;

// The program's handle on one object of the engine's design database (library
// set, library, cell, view, instance, net, port, pin, bus) or on a folder or
// file of the browser: the engine object, the short name and the absolute
// path, the kind code and the default answers of every content operation.
// The kinds of the design layer override what they answer differently.
//
// A content that wraps an engine object is made only through its kind's
// FindOrCreate and then belongs to the content cache for the life of the
// program; Clone, NewCellContent and NewLibraryContent give the caller a copy
// of its own. Kind codes are the engine's type codes (0 library set ... 7 pin,
// 17 net bus, 19 port bus, 21 pin bus); folders and files answer 15.
class TDalContentBase {
public:
    static constexpr int kFolderOrFileCode = 15;

    TDalContentBase() = default;
    TDalContentBase(void* engineObject, QString name, QString path);
    TDalContentBase(const TDalContentBase&) = default;
    TDalContentBase& operator=(const TDalContentBase&) = default;
    virtual ~TDalContentBase() = default;

    // Contents come from memory of their own (a content per design object).
    static void* operator new(std::size_t size) { return ContentMemory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        ContentMemory::Release(block, size);
    }

    void* GetEngineObject() const { return m_engineObject; }
    void* GetHierObject() const { return m_engineObject; }
    bool IsKind(int code) const { return GetKindCode() == code; }
    // Compare (other, by engine object) answers 0.
    bool IsSameContent(const TDalContentBase* other) const;
    // The kind, "::" and the path; the path alone without a kind.
    QString GetToolPath(const QString& kind) const;
    // Appends the engine attributes in the engine's order; names beginning
    // with "_" or "$" only when asked for. asText: one line "   name:\tvalue"
    // each, else name and value as two entries. FALSE while the design is busy.
    bool GetAttributes(QStringList& lines, bool withUnderscore, bool withDollar, bool asText) const;
    // The value of the named engine attribute; empty when absent or busy.
    QString GetAttributeValue(const QString& name) const;
    // The label relative to a context: type name, ": ", relative name.
    QString GetLabel(const TDalContentBase* context) const;

    virtual std::unique_ptr<TDalContentBase> Clone() const;

    // Whether the engine object is this content's own (each kind answers for
    // its own; the others FALSE).
    virtual bool WrapsPortBus(const void* object) const;
    virtual bool WrapsNet(const void* object) const;
    virtual bool WrapsPin(const void* object) const;
    virtual bool WrapsPort(const void* object) const;
    virtual bool WrapsInstance(const void* object) const;
    virtual bool WrapsView(const void* object) const;
    virtual bool WrapsCell(const void* object) const;
    virtual bool WrapsLibrary(const void* object) const;
    virtual bool WrapsLibset(const void* object) const;

    // 0 when equal; otherwise a signed order: no other content positive, not
    // comparable -1, same kind by name (case-insensitive) or by engine
    // object, different kinds by kind code.
    virtual int Compare(const TDalContentBase* other, bool byName) const;
    virtual bool IsComparable(const TDalContentBase* other, bool byName) const;

    virtual void SetPathRecord(hilightPathRec* record);
    virtual bool CanHavePathRecord() const;
    virtual bool HasPathRecord() const;
    // Appends the delay lines of the highlight-path record; FALSE while busy.
    virtual bool GetDelayInfo(QStringList& lines) const;

    virtual TDalContentBase* GetScopeParent() const;
    // Steps up the scope-parent chain until there is none.
    virtual int GetDepth() const;
    virtual bool IsOpenable() const;
    // The symbol library of the object; the scope is the instance asking
    // (NULL for the object itself).
    virtual QString GetSymbolLibraryFile(const TDalContentBase* scope) const;
    virtual QString GetTypeName() const;
    virtual QString GetLabel() const;
    // Makes this content the object that the schematic id names below the
    // context; FALSE leaves it unresolved.
    virtual bool SetFromObjectId(const TDalContentBase* context, const QString& id);
    virtual QString GetObjectId(const TDalContentBase* context) const;
    virtual QString GetRelativeName(const TDalContentBase* context) const;
    // Finds the engine object again by the path; NULL (and the content reset)
    // when it is gone or the design is busy.
    virtual void* Resolve();
    virtual void* FindEngineObject(const QStringList& parts) const;
    // The first step of a connectivity trace started on this content.
    virtual bool TraceStep(TDalTraceState& trace) const;
    const QString& GetName() const { return m_name; }
    // The absolute path, as stored: read for every content of every listing.
    const QString& GetPath() const { return m_path; }
    // The absolute path, or its console form (the design name).
    virtual QString GetPath(bool asDesignName) const;
    virtual bool SplitPath(QStringList& parts) const;
    virtual TDalContentBase* GetOwner() const;
    // The info-pane lines; the base adds the attribute block when verbose.
    virtual bool AppendInfoText(QStringList& lines, bool verbose) const;
    // Splits an edit text into a name (its first word) and a cell.
    virtual bool GetObjectIdKeyword(const QString& text, QString& name, QString& cell) const;
    virtual TDalContentBase* GetDefiningView() const;
    virtual std::unique_ptr<TDalContentBase> NewCellContent() const;
    virtual std::unique_ptr<TDalContentBase> NewLibraryContent() const;
    virtual TDalContentBase* GetContextObject() const;
    // The path under which names of a schematic of this content resolve.
    virtual void GetPathBelowView(QString& name, QString& prefix, QString& rest) const;
    // Place of reference: source files and lines, and the related objects
    // (object to type code) among the contents or inside a view.
    virtual int GetPoRFiles(st_table* table) const;
    virtual int GetPoRObjects(const TDalContentArray<TDalContentBase>& contents, st_table* table) const;
    virtual int GetPoRObjectsInView(const TDalContentBase* view, st_table* table) const;
    virtual int GetEngineType() const;

    virtual bool IsFile() const;
    virtual bool IsFolder() const;
    virtual bool IsLibset() const;
    virtual bool IsLibrary() const;
    virtual bool IsCell() const;
    virtual bool IsView() const;
    virtual bool IsInstance() const;
    virtual bool IsNet() const;
    virtual bool IsPinOrPort() const;
    virtual bool IsPin() const;
    virtual bool IsPort() const;
    virtual bool IsBus() const;
    virtual bool IsNetBus() const;
    virtual bool IsPinBus() const;
    virtual bool IsPortBus() const;
    virtual bool IsNoopt() const;
    virtual bool IsDontTouch() const;
    // An engine object (or the library set) and a name and a path.
    virtual bool IsValid() const;
    virtual void Reset();
    virtual int GetKindCode() const;

protected:
    void SetEngineObject(void* object) { m_engineObject = object; }
    void SetName(const QString& name) { m_name = name; }
    void SetPath(QString path) { m_path = std::move(path); }
    // The attribute block of the info pane.
    bool AppendAttributeInfo(QStringList& lines, bool verbose) const;

private:
    void* m_engineObject = nullptr;
    QString m_name;
    QString m_path;
};
