#pragma once

#include "design/content/TDalContentView.h"

#include <QSet>

class TDalContentPin;
class TDalContentPinBus;
struct hier_sfamily;

// One instance occurrence in the design hierarchy: an engine instance and the
// chain of instances that enclose it, from its direct parent up to an
// instance of the top view. The same engine instance under two parents gives
// two contents. The chain is made of cached contents, which the store keeps
// for the life of the program, so a copy shares it safely and changing a
// copy's chain leaves the original alone.
class TDalContentInstance : public TDalContentBase {
public:
    static constexpr int kKindCode = 4;

    // An unresolved content, to be made by SetFromObjectId.
    TDalContentInstance() = default;
    // The owner path, when known, saves walking up the engine for the path.
    TDalContentInstance(void* instance, TDalContentInstance* scope, const QString& ownerPath = QString());

    // The cached content of the engine instance under the scope (an equal
    // chain finds the same content).
    static TDalContentInstance* FindOrCreate(void* instance, const TDalContentInstance* scope,
                                             const QString& ownerPath = QString());
    // The cached content equal to the instance (its own when it is cached).
    static TDalContentInstance* CachedCopyOf(const TDalContentInstance* instance);
    // The instance of a path whose instance part is a relative name
    // ("u3.u2.u1": u3 inside u2 inside u1); NULL when it is not found.
    static TDalContentInstance* FindByPath(const QString& path);
    // Whether the instance's connection signature is the text.
    static bool HasConnectionSignature(const TDalContentInstance* instance, const QString& text);

    // The short names joined with "." up the chain, stopping before an
    // ancestor equal to stopAt; topDown puts the outermost first.
    QString GetHierarchicalName(const TDalContentBase* stopAt, bool topDown) const;
    // The instances that enclose this one, the one directly in the view
    // first; FALSE when there are none.
    bool GetEnclosingInstances(const TDalContentView* view,
                               TDalContentArray<TDalContentInstance>& list) const;
    // One expansion step of the trace: the nets on the pins of the direction.
    bool ExpandForTrace(TDalTraceState& trace) const;
    // The trace labels of all pins, "_NoPin_NoNet" for a missing one.
    QString GetConnectionSignature() const;

    bool IsInterfaceOnly() const { return !HasImplementationView(); }
    bool HasImplementationView() const;
    bool HasFunctionCover() const;
    bool IsApexLcell() const;
    bool IsTechCell() const;
    bool IsPrimitive() const;
    bool IsLogicGate() const;
    bool IsOperator() const;
    bool IsIOBuffer(int kind) const;
    bool IsIoBuffer(int mode) const { return IsIOBuffer(mode); }
    bool IsBufferCell(int flag) const;
    bool HasBdbufGate() const;
    bool IsBlackBox() const;
    bool IsUserView() const;
    bool IsFlipFlop() const;
    bool IsLatch() const;
    bool IsIOBufferKind0() const { return IsIOBuffer(0); }
    bool IsIOBufferKind1() const { return IsIOBuffer(1); }
    // Function code 0: the instance drives a constant 0.
    bool IsGroundSource() const;
    // Function code 1: the instance drives a constant 1.
    bool IsPowerSource() const;
    bool IsFunction0() const { return IsGroundSource(); }
    bool IsFunction1() const { return IsPowerSource(); }

    TDalContentPin* FindPin(const QString& name) const;
    TDalContentPin* FindPinForPort(const TDalContentBase* port) const;
    // A new pin bus of the port bus's pins on this instance; NULL when the
    // instance has none of them.
    std::unique_ptr<TDalContentPinBus> GetPinBus(const TDalContentPortBus* portBus) const;
    // Pin lists in engine order; without all, no pins of pin buses.
    bool GetPins(TDalContentArray<TDalContentPin>& pins, bool all) const;
    bool GetPinsMatching(TDalContentArray<TDalContentPin>& pins, int direction, bool loose, bool all) const;
    bool GetPinsByDirection(TDalContentArray<TDalContentPin>& pins, int direction, bool all) const;
    // Pin buses, one per port bus of the defining view that has pins here.
    bool GetPinBuses(TDalContentArray<TDalContentPinBus>& buses) const;
    bool GetPinBusesMatching(TDalContentArray<TDalContentPinBus>& buses, int direction, bool loose) const;
    bool GetPinBusesByDirection(TDalContentArray<TDalContentPinBus>& buses, int direction) const;
    // The nets on the pins, in pin order, duplicates kept.
    bool GetNets(TDalContentArray<TDalContentNet>& nets, bool all) const;
    // The buses of the bit nets on the pins whose base names are not yet
    // seen; each new one enters its base name into the seen names. The bits
    // are looked up in the index when it is that of the nets' view.
    bool GetNetBuses(TDalContentArray<TDalContentNetBus>& buses, QSet<QString>& seenNames,
                     BitNetIndex* bits = nullptr) const;
    // "name (cell)": renames the instance and, when a cell is given, its cell.
    bool Rename(const QString& text);

    // The function cover of the instance's logic; NULL without one.
    const hier_sfamily* GetFunctionCover(bool sum) const;
    // The cover as a sum of products over the defining view's inputs.
    QString FormatFunctionCover(const hier_sfamily* cover) const;
    // The "Function: " block of the info pane; FALSE while busy.
    bool AppendEquationInfo(QStringList& lines) const;

    std::unique_ptr<TDalContentBase> Clone() const override;
    bool WrapsInstance(const void* object) const override { return object == GetEngineObject(); }
    bool IsComparable(const TDalContentBase* other, bool byName) const override;
    void SetPathRecord(hilightPathRec* record) override { m_record = record; }
    bool CanHavePathRecord() const override { return true; }
    bool HasPathRecord() const override { return m_record != nullptr; }
    bool GetDelayInfo(QStringList& lines) const override;
    TDalContentInstance* GetScopeParent() const override { return m_scope; }
    bool IsOpenable() const override;
    QString GetSymbolLibraryFile(const TDalContentBase* scope) const override;
    QString GetTypeName() const override;
    bool SetFromObjectId(const TDalContentBase* context, const QString& id) override;
    QString GetObjectId(const TDalContentBase* context) const override;
    QString GetRelativeName(const TDalContentBase* context) const override;
    // The own engine instance and the chain's are found again.
    void* Resolve() override;
    void* FindEngineObject(const QStringList& parts) const override;
    bool TraceStep(TDalTraceState& trace) const override;
    TDalContentView* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    bool GetObjectIdKeyword(const QString& text, QString& name, QString& cell) const override;
    TDalContentView* GetDefiningView() const override;
    std::unique_ptr<TDalContentBase> NewCellContent() const override;
    std::unique_ptr<TDalContentBase> NewLibraryContent() const override;
    TDalContentBase* GetContextObject() const override { return GetOwner(); }
    void GetPathBelowView(QString& name, QString& prefix, QString& rest) const override;
    bool IsInstance() const override { return true; }
    bool IsNoopt() const override;
    bool IsDontTouch() const override;
    void Reset() override;
    int GetKindCode() const override { return kKindCode; }

    hilightPathRec* GetPathRecord() const { return m_record; }
    // "Scoping Instance Path:", "Instance: " + name from the innermost up,
    // then the top instance's "Top View: " and "Top Cell: ".
    static void AppendScopingPath(QStringList& lines, const TDalContentInstance* innermost);
    // The scope parent becomes the cached copy of the given instance.
    void SetScopeParent(const TDalContentInstance* scope);

private:
    int DefiningFunction() const;
    template <class Test> bool CollectPins(TDalContentArray<TDalContentPin>& pins, bool all, Test test) const;
    template <class Test> bool CollectPinBuses(TDalContentArray<TDalContentPinBus>& buses, Test test) const;

    TDalContentInstance* m_scope = nullptr;
    hilightPathRec* m_record = nullptr;
};
