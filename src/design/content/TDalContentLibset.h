#pragma once

#include "app/toolframe/TDalContentArray.h"

class TDalContentLibrary;

// The library set, root of the design hierarchy (named "sx0" in paths).
class TDalContentLibset : public TDalContentBase {
public:
    static constexpr int kKindCode = 0;

    explicit TDalContentLibset(void* libset);

    // The cached content of the library set; the cache is only asked.
    static TDalContentLibset* Find(void* libset);

    // The libraries in engine order; FALSE while the design is busy.
    bool GetLibraries(TDalContentArray<TDalContentLibrary>& libraries) const;
    TDalContentLibrary* FindLibrary(const QString& name) const;

    std::unique_ptr<TDalContentBase> Clone() const override;
    bool WrapsLibset(const void* object) const override { return object == GetEngineObject(); }
    bool IsOpenable() const override { return true; }
    QString GetTypeName() const override;
    void* FindEngineObject(const QStringList& parts) const override;
    std::unique_ptr<TDalContentBase> NewCellContent() const override { return nullptr; }
    std::unique_ptr<TDalContentBase> NewLibraryContent() const override { return nullptr; }
    bool IsLibset() const override { return true; }
    int GetKindCode() const override { return kKindCode; }
};
