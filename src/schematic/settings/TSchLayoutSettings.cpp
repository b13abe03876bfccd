/*
 * Copies the layout settings out of and into the view options and decides from two such copies how
 * much of an open schematic has to be made again. FromOptions and ToOptions mirror each other, so
 * a new field belongs in both, and in one of the comparisons if it affects the drawing.
 * ChangeAction reduces the differences to one action, which RegenerateCommand turns into command
 * words.
 */
#include "schematic/settings/TSchLayoutSettings.h"

#include "options/TSchViewOpts.h"

TSchLayoutSettings TSchLayoutSettings::FromOptions(const TSchViewOpts& options) {
    TSchLayoutSettings settings;
    settings.fitPage = options.GetFitPage();
    settings.sheetHeight = options.GetSheetHeight();
    settings.sheetWidth = options.GetSheetWidth();
    settings.latchFeedbackDepth = options.GetLatchFeedbackDepth();
    settings.outputFeedbackDepth = options.GetOutputFeedbackDepth();
    settings.pinPermute = options.GetPinPermute();
    settings.placeIoBuffer = options.GetPlaceIoBuffer();
    settings.autoGroupBusedInstances = options.GetAutoGroupBusedInstances();
    settings.logFile = options.GetLogFile();
    return settings;
}

void TSchLayoutSettings::ToOptions(TSchViewOpts& options) const {
    options.SetFitPage(fitPage);
    options.SetSheetHeight(sheetHeight);
    options.SetSheetWidth(sheetWidth);
    options.SetLatchFeedbackDepth(latchFeedbackDepth);
    options.SetOutputFeedbackDepth(outputFeedbackDepth);
    options.SetPinPermute(pinPermute);
    options.SetPlaceIoBuffer(placeIoBuffer);
    options.SetAutoGroupBusedInstances(autoGroupBusedInstances);
    if (logFile != options.GetLogFile())
        options.SetLogFile(logFile.toUtf8().constData());
}

bool TSchLayoutSettings::SheetChanged(const TSchLayoutSettings& before, const TSchLayoutSettings& after) {
    // Exact comparison of the sides works with the "General" page because it returns an untouched
    // side unrounded: 8.268 stays 8.268 and is no change.
    return before.fitPage != after.fitPage || before.sheetHeight != after.sheetHeight ||
           before.sheetWidth != after.sheetWidth;
}

bool TSchLayoutSettings::PlacementChanged(const TSchLayoutSettings& before, const TSchLayoutSettings& after) {
    return before.latchFeedbackDepth != after.latchFeedbackDepth ||
           before.outputFeedbackDepth != after.outputFeedbackDepth || before.pinPermute != after.pinPermute ||
           before.placeIoBuffer != after.placeIoBuffer;
}

bool TSchLayoutSettings::GroupingChanged(const TSchLayoutSettings& before, const TSchLayoutSettings& after) {
    return before.autoGroupBusedInstances != after.autoGroupBusedInstances;
}

TSchLayoutSettings::Action TSchLayoutSettings::ChangeAction(const TSchLayoutSettings& before,
                                                            const TSchLayoutSettings& after) {
    // The first match decides alone: with fit page and pin permutation both changed the answer is
    // Resplit. A change of the log file only gives None, as no comparison looks at it.
    if (SheetChanged(before, after))
        return Action::Resplit;
    if (PlacementChanged(before, after))
        return Action::RedoPage;
    if (GroupingChanged(before, after))
        return Action::ReloadModule;
    return Action::None;
}

QStringList TSchLayoutSettings::RegenerateCommand(Action action) {
    switch (action) {
    case Action::Resplit:
        return {QStringLiteral("regenerate"), QStringLiteral("-resplit")};
    case Action::RedoPage:
        return {QStringLiteral("regenerate"), QStringLiteral("-curpage")};
    // ReloadModule ends here as well as None, so an empty list does not mean that nothing changed.
    default:
        return {};
    }
}
