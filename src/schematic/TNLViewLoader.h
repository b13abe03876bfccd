#pragma once

#include "design/content/TDalContentInstance.h"
#include "schematic/TNLViewSymbols.h"
#include "schematic/TNLViewTextContext.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class TDalContentLibrary;
class TDalContentNet;
class TDalContentNetBus;
class TDalContentPin;
class TDalContentPort;
class TDalContentPortBus;
class TNLViewTexts;

// Fills a widget module with design contents: the inside of a view (ports,
// port buses, bused groups, instances, nets, bundles, in this order, since a
// net connects only what the widget holds), instances drawn open with their
// insides, views as symbols with their ports wired, library boxes and the
// objects of a trace. It keeps the scope stack of the instances being drawn
// open in the context, so that the texts are named relative to them.
class TNLViewLoader {
public:
    using Filter = std::function<bool(const TDalContentBase*)>;

    TNLViewLoader(TNLViewTextContext& context, const TNLViewTexts& texts, TNLViewSymbols& symbols,
                  TNLViewSymbols::Sender send);

    // Groups of bused instances become one instance each (on by default).
    void SetAutoGroup(bool on) { m_autoGroup = on; }
    // The objects a trace shows inside the instances drawn open; all without.
    void SetFilters(Filter includesInstance, Filter includesNet);

    // Empties the scope stack, the groups and their member names.
    void Clear();
    bool LoadContents(const TDalContentView* view);
    bool LoadViewBody(const TDalContentView* view);
    bool LoadPort(const TDalContentPort* port) { return LoadPortNamed(port, QString()); }
    bool LoadPortNamed(const TDalContentPort* port, const QString& suffix);
    bool LoadPortBus(const TDalContentPortBus* bus) { return LoadPortBusNamed(bus, QString()); }
    bool LoadPortBusNamed(const TDalContentPortBus* bus, const QString& suffix);
    bool LoadInstanceGroup(const TDalContentArray<TDalContentInstance>& group);
    bool LoadInstance(const TDalContentInstance* instance);
    bool LoadNet(const TDalContentNet* net);
    bool LoadNetBundle(const TDalContentNetBus* bus);

    // A view as a symbol instance named <view>.<cell>, its ports wired to
    // widget ports; how a cell, a library and a black box are shown.
    bool LoadViewSymbol(const TDalContentView* view);
    bool LoadCellViews(const TDalContentCell* cell);
    // One library as the "LIBRARY ALL" box of the symbol library.
    bool LoadLibraryBox(const TDalContentLibrary* library);
    // The traced objects, the outermost first; from a selection the traced
    // nets bring their ports and, when none of their instances is traced,
    // their pins.
    bool LoadTrace(const TDalContentArray<>& traced, bool fromSelection);

    void PushScope(const TDalContentInstance* instance);
    void PopScope();
    const TDalContentInstance* GetTopScope() const { return m_scopes.empty() ? nullptr : m_scopes.back(); }
    const TDalInstanceGroups& Groups() const { return m_groups; }

private:
    bool Send(const QString& command, QString* answer = nullptr) { return m_send(command, answer); }
    bool IsNested() const { return !m_scopes.empty(); }
    // "load <text>"; an object loaded under "<name>.<suffix>" keeps its own
    // name as its shown name.
    bool LoadSuffixed(const QString& text, const QString& kind, const QString& name, const QString& suffix);
    // The scope relative to which a nested name is written, without the root's part.
    QString ScopePrefix(const TDalContentInstance* instance) const;
    // "-port ..." / "-hierPin ..." for the ports on the net the widget holds.
    void AppendPortConnections(const TDalContentNet& net, QStringList& connections);
    // "-pin <id> <pin>" for the first name of the pin the widget holds.
    bool AppendPinConnection(const TDalContentPin& pin, QStringList& connections);
    bool WireSymbolPort(const QString& port, const QString& instance, const QString& suffix);

    TNLViewTextContext& m_context;
    const TNLViewTexts& m_texts;
    TNLViewSymbols& m_symbols;
    TNLViewSymbols::Sender m_send;
    bool m_autoGroup = true;
    Filter m_includesInstance;
    Filter m_includesNet;
    std::vector<const TDalContentInstance*> m_scopes;
    TDalInstanceGroups m_groups;
    // Member label -> "<group id>,(<index>)".
    QHash<QString, QString> m_memberNames;
};
