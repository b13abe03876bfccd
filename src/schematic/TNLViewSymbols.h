#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "schematic/PrimitiveSymbols.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class TDalContentCell;
class TDalContentInstance;
class TDalContentView;
class TNLViewTexts;

// The name part of a bused group's symbol that tells its pin structure:
// "_<bus>_<members>" per pin bus, "_<pin>_1" per single pin; empty when a
// pin bus has no members or its members no bit index.
QString BuildBusedSymbolPinSuffix(const TDalContentInstance& instance);
// The pin clauses of a bused group's symbol, each pin spread over the bits
// of the net bus on it ("<pin>(<bit>)"); empty when a pin is not in the map
// or a net bus has no members or a member no bit index.
QString BuildBusedPinList(const TDalContentArray<TDalContentInstance>& group, const TSymbolPinMap& pinMap);

// The symbols of one schematic module: describes the symbol of an instance
// or of a group of bused instances and loads it into the widget module once
// ("load symbol <cell> <view> <type> <clauses>"). The set of loaded symbols
// must be forgotten whenever the widget module is cleared.
class TNLViewSymbols {
public:
    // Sends one command to the widget; the answer is given back when asked for.
    using Sender = std::function<bool(const QString& command, QString* answer)>;

    TNLViewSymbols(const TNLViewTexts& texts, Sender send);

    bool IsSymbolLoaded(const QString& key) const { return m_loaded.contains(key); }
    // TRUE when loaded now or before; a refused symbol stays unknown.
    bool LoadSymbol(const QString& key, const QString& head, const QString& body);
    void ForgetLoadedSymbols() { m_loaded.clear(); }
    void ForgetLoadedSymbol(const QString& key) { m_loaded.remove(key); }

    // The symbol type of a single instance's cell; "EXT" clears the suffix.
    QString GetSymbolType(const TDalContentCell& cell, bool showAsHierarchy, TSymbolPins& pins) const;
    // The symbol type of a group drawn as one instance (never open).
    QString GetBusedSymbolType(const TDalContentCell& cell, TSymbolPins& pins) const;

    // "<cell> <view>[_show_hier] <type>" as header, "<cell> <view>"
    // as result; ok FALSE and empty without cell or view.
    QString BuildInstanceSymbolHeader(bool& ok, QString& header, const TDalContentCell* cell,
                                      const TDalContentView* view, bool showAsHierarchy, QString& suffix,
                                      QStringList& templates) const;
    QString LoadInstanceSymbol(bool& ok, const TDalContentCell* cell, const TDalContentView* view,
                               bool showAsHierarchy, QString& suffix, QStringList& templates);
    QString GetInstanceSymbol(bool& ok, const TDalContentCell* cell, const TDalContentView* view,
                              bool showAsHierarchy);
    QString GetSymbolForInstance(bool& ok, const TDalContentInstance* instance, bool showAsHierarchy);
    void ForgetInstanceSymbol(const TDalContentCell* cell, const TDalContentView* view, bool showAsHierarchy);
    void ForgetSymbolOfInstance(const TDalContentInstance* instance, bool showAsHierarchy);

    // The pin clauses of a view's symbol: ordered by port type for muxes
    // (3, 0, 1, 9) and tristate buffers (0, 2, 9), else every port; the port
    // buses once, unless the buses are expanded.
    QString BuildPinList(const TDalContentView* view, const QString& suffix, QStringList& templates) const;
    // The clauses of the ports of one port type (all: every port) and of
    // every port bus; the pin map gets each pin's direction.
    QString AppendPortClauses(const TDalContentView* view, bool all, int portType, const QString& suffix,
                              QStringList& templates, TSymbolPinMap& pinMap) const;

    // "<cell>_<n><pin suffix> VIEW <type>" as header, the first two
    // words as result; ok FALSE and empty for an empty group.
    QString BuildBusedSymbolHeader(bool& ok, QString& header,
                                   const TDalContentArray<TDalContentInstance>& group,
                                   TSymbolPinMap& pinMap) const;
    QString LoadBusedSymbol(bool& ok, const TDalContentArray<TDalContentInstance>& group);
    void ForgetBusedSymbol(const TDalContentArray<TDalContentInstance>& group);

    // Sends "load " and the instance's text after loading its symbol. A
    // duplicate counts as loaded; another refusal forgets the symbol and
    // tries once more with the symbol sent again.
    bool LoadInstance(const TDalContentInstance* instance);

private:
    // A primitive's, operator's or I/O buffer's type, else "BOX".
    QString GetGeneratedSymbolType(const TDalContentCell& cell, TSymbolPins& pins) const;
    // Port clauses by the view's function code, port buses once, into the map.
    QString CollectPinClauses(const TDalContentView* view, const QString& suffix, QStringList& templates,
                              TSymbolPinMap& pinMap) const;
    QString AppendSinglePortClauses(const TDalContentView* view, bool all, int portType,
                                    const QString& suffix, QStringList& templates,
                                    TSymbolPinMap& pinMap) const;
    QString AppendPortBusClauses(const TDalContentView* view, const QString& suffix, QStringList& templates,
                                 TSymbolPinMap& pinMap) const;

    const TNLViewTexts& m_texts;
    Sender m_send;
    QSet<QString> m_loaded;
};
