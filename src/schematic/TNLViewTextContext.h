#pragma once

#include <QString>
#include <functional>

class TDalContentBase;
class TDalContentInstance;

// What the texts a schematic module sends depend on besides the design: the
// view modes of its control, its kind and where it stands in the hierarchy.
// The module fills it from its own state.
struct TNLViewTextContext {
    bool expandBuses = false;
    bool showHierarchy = false;
    bool multipage = true;
    bool traceModule = false;
    bool hasSymbolLibrary = false;
    // The instance an instance module shows; NULL for the other kinds.
    const TDalContentInstance* rootInstance = nullptr;
    // The innermost instance opened in place; NULL when none is open.
    const TDalContentInstance* topScope = nullptr;
    // The header line recorded for an object (a path delay); empty without one.
    std::function<QString(const TDalContentBase*)> infoHeader;

    // The context instance names are relative to.
    const TDalContentInstance* Scope() const { return topScope != nullptr ? topScope : rootInstance; }
    // A trace schematic is always one page.
    bool IsMultiPage() const { return multipage && !traceModule; }
    QString KindSuffix() const { return traceModule ? QStringLiteral(".trace") : QString(); }
};
