#pragma once

#include "design/content/TDalContentView.h"

class TDalContentNet;

// A port of a view: one content per engine port, without scope. Direction
// codes are the engine's: 0 input, 1 output, 2 inout; as a requested
// direction 2 means any.
class TDalContentPort : public TDalContentBase {
public:
    static constexpr int kKindCode = 6;

    // An unresolved content, to be made by SetFromObjectId.
    TDalContentPort() = default;
    explicit TDalContentPort(void* port, const QString& ownerPath = QString());

    static TDalContentPort* FindOrCreate(void* port, const QString& ownerPath = QString());
    static TDalContentPort* FindByPath(const QString& path);

    bool GetDirection(int& direction) const;
    // "input", "output", "inout"; empty for another code or while busy.
    QString GetDirectionName() const;
    // A requested 2 matches any port; otherwise the direction must be equal.
    bool MatchesDirection(int direction) const;
    // With loose an inout port, or a requested 2, matches too.
    bool HasDirection(int direction, bool loose) const;
    bool IsInput() const { return HasDirection(0, false); }
    bool IsOutput() const { return HasDirection(1, false); }
    bool IsInout() const { return HasDirection(2, false); }
    void GetPortType(int& type, bool& valid) const;
    bool IsPortType(int type) const;
    // The suffix of the port's role for symbol names: always empty.
    QString GetPortRoleSuffix() const { return QString(); }
    bool IsBusMember() const;
    bool GetContainingBusName(QString& name) const;
    TDalContentPortBus* GetContainingPortBus() const;
    // Base and bit index of the port inside its port bus.
    bool GetBusBitParts(QString& base, int& index) const;
    bool GetBusBitIndex(int& index) const;

    // The net on the port, under the scope; a port bus gives its net bus.
    virtual TDalContentNet* GetNet(const TDalContentInstance* scope) const;
    virtual const TDalContentPort* GetPortHandle() const { return this; }
    virtual bool HasClockAttribute() const;
    // The engine port that answers the port questions.
    virtual void* GetPortObject() const { return GetEngineObject(); }

    std::unique_ptr<TDalContentBase> Clone() const override;
    bool WrapsPort(const void* object) const override {
        return object != nullptr && object == GetPortObject();
    }
    void SetPathRecord(hilightPathRec* record) override { m_record = record; }
    bool CanHavePathRecord() const override { return true; }
    bool HasPathRecord() const override { return m_record != nullptr; }
    bool GetDelayInfo(QStringList& lines) const override;
    QString GetTypeName() const override;
    bool SetFromObjectId(const TDalContentBase* context, const QString& id) override;
    QString GetObjectId(const TDalContentBase* context) const override;
    void* FindEngineObject(const QStringList& parts) const override;
    bool TraceStep(TDalTraceState& trace) const override;
    TDalContentView* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    TDalContentView* GetDefiningView() const override { return GetOwner(); }
    TDalContentBase* GetContextObject() const override { return GetOwner(); }
    bool IsPort() const override { return true; }
    void Reset() override;
    int GetKindCode() const override { return kKindCode; }

protected:
    TDalContentPort(void* object, const QString& name, const QString& path)
        : TDalContentBase(object, name, path) {}
    // The direction line and attribute block of the info pane.
    bool AppendDirectionInfo(QStringList& lines, bool verbose) const;

private:
    hilightPathRec* m_record = nullptr;
};
