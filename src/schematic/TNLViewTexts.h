#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "schematic/TNLViewTextContext.h"

#include <QString>

class TDalContentInstance;

// The port clause "port <name>[.<suffix>] <direction>" of a single port; on
// failure ok is FALSE and the text says why ("invalid pointer", "port is
// bus", "port has no name"). Name and direction are given back.
QString BuildPortText(const TDalContentBase* port, const QString& suffix, bool& ok, QString& name,
                      QString& direction);

// The texts that name a module and its ports and instances in the schematic
// widget's command language, under the view modes of a context.
class TNLViewTexts {
public:
    explicit TNLViewTexts(const TNLViewTextContext& context) : m_context(context) {}

    const TNLViewTextContext& Context() const { return m_context; }

    // "<design name>[.multipage][.showhier][.trace]"; without a content
    // "!No Root Info!" with the same endings.
    QString BuildModuleName(const TDalContentBase* content) const;

    QString GetPortText(bool& ok, const TDalContentBase* port, const QString& suffix) const;
    // "portBus <name> <direction>[ <count> <member>...]", or with the buses
    // expanded the member port clauses, each after a blank; on failure ok is
    // FALSE and the text says why ("invalid pointer", "port should be bus",
    // "bus has no name").
    QString BuildPortBusText(const TDalContentBase* bus, const QString& suffix, bool& ok, QString& name,
                             QString& direction) const;
    QString GetPortBusText(bool& ok, const TDalContentBase* bus, const QString& suffix) const;

    // The instance is drawn open: the hierarchy is shown (a trace always
    // draws open) and the instance has contents.
    bool ShowAsHierarchy(const TDalContentInstance* instance) const;
    // "inst <id> <symbol name>[ -hier <prefix>][ -attr @name "<label>"]",
    // the text the loader sends after "load ".
    QString BuildInstanceText(const TDalContentInstance* instance, const QString& symbolName) const;
    // The one instance that stands for a group drawn as an array; its id is
    // given back. Empty for an empty group or without a symbol.
    QString BuildBusedInstanceText(const TDalContentArray<TDalContentInstance>& group,
                                   const QString& symbolName, QString& id) const;

private:
    const TNLViewTextContext& m_context;
};
