#pragma once

#include <QString>

class TAltPnrOptions;
class TLatticePnrOptions;
class TOptions;
class TQuartusPnrOptions;
class TXiPnrOptions;

// What every place-and-route and floor-planning command takes from the
// project: the written netlist (empty while it is not on disk), the target
// and part arguments of the technology, its vendor and place-and-route group.
struct TPnrContext {
    QString netlist;
    QString manufacturer;
    QString family;
    int pnrGroup = -1;
    QString targetArgs;     // " -target <lib>"
    QString strictPartArgs; // " -part P -speed_grade S " or nothing
    QString partArgs;       // " -part P" and " -speed_grade S", each when set
    bool runSkedra = false;
    // Floor planning: the catalogue's library, part and speed grade (as listed).
    QString library;
    QString part;
    QString speed;

    static TPnrContext FromOptions(const TOptions& options);
    bool IsVendor(const char* manufacturer) const;
};

// One "place_and_route" command per vendor page; empty when the page has
// nothing to run (no netlist, another vendor, runs switched off, a missing
// guide or constraint file).
QString BuildLatticePnrCommand(const TPnrContext& context, const TLatticePnrOptions& options);
QString BuildQuartusPnrCommand(const TPnrContext& context, const TQuartusPnrOptions& options);
QString BuildAlteraPnrCommand(const TPnrContext& context, const TAltPnrOptions& options);
QString BuildXilinxPnrCommand(const TPnrContext& context, const TXiPnrOptions& options);

// The design planner on the netlist, the placement viewer on an NCD file;
// empty without library, part or speed grade, or when not asked for.
QString BuildDesignPlanCommand(const TPnrContext& context, const TXiPnrOptions& options, bool writeModules);
QString BuildViewPlacementCommand(const TPnrContext& context, const TXiPnrOptions& options);
