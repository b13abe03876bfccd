#pragma once

#include "design/content/TDalContentPin.h"

// The pins of one instance that stand for one port bus of its definition. It
// has no engine object of its own; its members are cached pins.
class TDalContentPinBus : public TDalContentPin {
public:
    static constexpr int kKindCode = 21;

    // An unresolved content, to be made by SetFromObjectId.
    TDalContentPinBus() = default;
    // The owner's pin of each member port of the port bus, in order.
    TDalContentPinBus(const TDalContentPortBus& portBus, const TDalContentInstance* owner);
    // A copy has a member list of its own (the members are shared).
    TDalContentPinBus(const TDalContentPinBus& other);
    TDalContentPinBus& operator=(const TDalContentPinBus& other);

    void SetMembers(const TDalContentArray<TDalContentPin>& members);
    void SetOwningInstance(const TDalContentInstance* owner) { SetOwner(owner); }
    bool GetMemberPins(TDalContentArray<TDalContentPin>& pins) const;
    // The constant the members carry as "%x (hex)", of any width; empty
    // when a member's net is no constant or there are no members.
    QString GetConstantValue() const;

    TDalContentBase* GetDefiningPort() const override;
    TDalContentNet* GetNet() const override { return nullptr; }
    std::unique_ptr<TDalContentNetBus> GetConnectedBus() const override;
    TDalContentNet* GetInnerNet() const override;
    QString GetTraceLabel() const override;
    bool MatchesDirection(int direction, bool reversed) const override;
    bool HasDirection(int direction, bool loose) const override;
    bool GetDirection(int& direction) const override;

    std::unique_ptr<TDalContentBase> Clone() const override;
    int Compare(const TDalContentBase* other, bool byName) const override;
    QString GetTypeName() const override;
    bool SetFromObjectId(const TDalContentBase* context, const QString& id) override;
    QString GetObjectId(const TDalContentBase* context) const override;
    TDalContentInstance* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    bool IsBus() const override { return true; }
    void Reset() override;
    int GetKindCode() const override { return kKindCode; }

private:
    const TDalContentPin* FirstMember() const;

    std::unique_ptr<TDalContentArray<TDalContentPin>> m_members;
};
