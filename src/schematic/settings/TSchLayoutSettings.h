#pragma once

#include <QString>
#include <QStringList>

class TSchViewOpts;

// The settings of the "General" page: sheet, symbol handling, feedback
// depths, grouping and log file. A live schematic compares the values it had
// with the new ones to know how much of its drawing must be made again.
struct TSchLayoutSettings {
    // What an open schematic does after its settings changed; a sheet change
    // wins over a placement change, which wins over a grouping change.
    enum class Action {
        None,
        Resplit,      // the sheet changed: split into pages anew
        RedoPage,     // placement changed: place the current page anew
        ReloadModule, // grouping of bused instances changed: load anew
    };

    int fitPage = 0;
    float sheetHeight = 0;
    float sheetWidth = 0;
    short latchFeedbackDepth = 0;
    short outputFeedbackDepth = 0;
    int pinPermute = 0;
    int placeIoBuffer = 0;
    int autoGroupBusedInstances = 0;
    QString logFile;

    static TSchLayoutSettings FromOptions(const TSchViewOpts& options);
    // The log file is written only when it differs, so it keeps its modified mark.
    void ToOptions(TSchViewOpts& options) const;

    // What changed: the sheet (fit page, sides), the placement (feedback
    // depths, pin permutation, I/O buffers), the grouping of bused instances.
    static bool SheetChanged(const TSchLayoutSettings& before, const TSchLayoutSettings& after);
    static bool PlacementChanged(const TSchLayoutSettings& before, const TSchLayoutSettings& after);
    static bool GroupingChanged(const TSchLayoutSettings& before, const TSchLayoutSettings& after);
    static Action ChangeAction(const TSchLayoutSettings& before, const TSchLayoutSettings& after);
    // The widget command of an action ("regenerate -resplit", "regenerate
    // -curpage") as words; none for the others.
    static QStringList RegenerateCommand(Action action);

    bool operator==(const TSchLayoutSettings&) const = default;
};
