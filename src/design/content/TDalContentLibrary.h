#pragma once

#include "app/toolframe/TDalContentArray.h"

class TDalContentCell;

// A library of the library set.
class TDalContentLibrary : public TDalContentBase {
public:
    static constexpr int kKindCode = 1;

    // An unresolved content, to be made by SetFromObjectId.
    TDalContentLibrary() = default;
    explicit TDalContentLibrary(void* library);

    static TDalContentLibrary* FindOrCreate(void* library);
    // The library of a path ("/sx0/library/..."), NULL with fewer than three parts.
    static TDalContentLibrary* FindByPath(const QString& path);

    // The cells in engine order; FALSE while the design is busy.
    bool GetCells(TDalContentArray<TDalContentCell>& cells) const;
    TDalContentCell* FindCell(const QString& name) const;
    // The cells named by the library's attribute "global_buffer_names";
    // FALSE while busy or when the attribute is empty.
    bool GetGlobalBufferCells(TDalContentArray<TDalContentCell>& cells) const;
    // Renames the library to the first word of the text and tells the
    // tools; the content keeps its name and path until the cache retires it.
    virtual bool Rename(const QString& text);

    std::unique_ptr<TDalContentBase> Clone() const override;
    bool WrapsLibrary(const void* object) const override { return object == GetEngineObject(); }
    bool IsOpenable() const override { return true; }
    QString GetSymbolLibraryFile(const TDalContentBase* scope) const override;
    QString GetTypeName() const override;
    bool SetFromObjectId(const TDalContentBase* context, const QString& id) override;
    QString GetObjectId(const TDalContentBase* context) const override;
    void* FindEngineObject(const QStringList& parts) const override;
    TDalContentBase* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    std::unique_ptr<TDalContentBase> NewCellContent() const override { return nullptr; }
    std::unique_ptr<TDalContentBase> NewLibraryContent() const override;
    void GetPathBelowView(QString& name, QString& prefix, QString& rest) const override;
    bool IsLibrary() const override { return true; }
    int GetKindCode() const override { return kKindCode; }
};
