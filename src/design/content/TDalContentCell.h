#pragma once

#include "app/toolframe/TDalContentArray.h"

class TDalContentView;

// A view whose name begins with "INTERFACE" (in any case: VHDL names reach
// the engine in lower case) only declares its cell's interface.
bool IsInterfaceViewName(const QString& name);

// A cell (module or entity) of a library. Its questions about function and
// kind are answered by its first view.
class TDalContentCell : public TDalContentBase {
public:
    static constexpr int kKindCode = 2;

    explicit TDalContentCell(void* cell);

    static TDalContentCell* FindOrCreate(void* cell);
    // The cell of a path, NULL with fewer than four parts.
    static TDalContentCell* FindByPath(const QString& path);

    // The views in engine order; with skipRtl a view that is its own RTL
    // version is left out when the cell has two or more views.
    bool GetViews(TDalContentArray<TDalContentView>& views, bool skipRtl) const;
    TDalContentView* GetFirstView() const;
    TDalContentView* GetRtlView() const;
    int GetViewCount() const;
    TDalContentView* FindView(const QString& name) const;
    // Some view's name does not begin with "INTERFACE".
    bool IsModule() const;
    // The cell is one of its library's global buffer cells.
    bool IsGlobalBufferCell() const;
    virtual bool Rename(const QString& text);

    bool IsPrimitive() const;
    bool IsTechCell() const;
    bool IsOperator() const;
    bool IsLogicGate() const;
    bool IsIoBufferCell(int flag) const;
    bool IsIoBufferMode0() const { return IsIoBufferCell(0); }
    bool IsIoBufferMode1() const { return IsIoBufferCell(1); }
    bool HasBidirBuffer() const;
    int GetOperatorType() const;
    int GetFunction() const;

    std::unique_ptr<TDalContentBase> Clone() const override;
    bool WrapsCell(const void* object) const override { return object == GetEngineObject(); }
    bool IsOpenable() const override;
    // "Entity" when every view's name begins with "INTERFACE" (also without
    // views), else "Module".
    QString GetTypeName() const override;
    void* FindEngineObject(const QStringList& parts) const override;
    TDalContentBase* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    std::unique_ptr<TDalContentBase> NewCellContent() const override;
    void GetPathBelowView(QString& name, QString& prefix, QString& rest) const override;
    bool IsCell() const override { return true; }
    int GetKindCode() const override { return kKindCode; }
};
