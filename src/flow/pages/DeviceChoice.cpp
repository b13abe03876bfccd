/*
 * Carries a chosen part or speed grade through to the other device lists of a page.
 * ApplyDeviceChoice reads the part and speed lists, FindDeviceDefaults asks the catalogue, and the
 * texts it returns are selected by SelectComboText. A default that a list does not hold leaves
 * that list as it was.
 */
#include "flow/pages/DeviceChoice.h"

#include "options/TDefaultSelections.h"
#include "options/TDeviceSettingsCtrl.h"

#include <QComboBox>

bool SelectComboText(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    // Qt sends activated only for the user's own picks, so selecting here does not start the
    // pages' activated handlers again.
    combo->setCurrentIndex(index);
    return true;
}

bool SelectSpeedText(QComboBox* speeds, const QString& text) {
    return SelectComboText(speeds, text) || SelectComboText(speeds, QStringLiteral("None"));
}

bool FindDeviceDefaults(const QString& manufacturer, const QString& family, const QString& part,
                        const QString& speed, bool partChanged, TDefaultSelections& out) {
    // For a new part the old speed grade is left out of the lookup, so it cannot narrow the
    // result.
    return partChanged
               ? TDeviceSettingsCtrl::GetDefaultsForPart(manufacturer, family, part, out)
               : TDeviceSettingsCtrl::GetDefaultsForPartAndSpeed(manufacturer, family, part, speed, out);
}

bool ApplyDeviceChoice(const QString& manufacturer, const QString& family, const TDeviceCombos& combos,
                       bool partChanged, TDefaultSelections& found) {
    const bool hasSpeeds = combos.speed != nullptr && combos.speed->count() > 0;
    // An empty speed list is allowed, but a filled one with nothing chosen stops the lookup.
    if (combos.part == nullptr || combos.part->currentIndex() < 0 ||
        (hasSpeeds && combos.speed->currentIndex() < 0))
        return false;
    const QString speed = hasSpeeds ? combos.speed->currentText() : QString();
    if (!FindDeviceDefaults(manufacturer, family, combos.part->currentText(), speed, partChanged, found))
        return false;
    // A speed grade the user picked is kept; just a new part replaces it.
    if (partChanged && hasSpeeds)
        SelectSpeedText(combos.speed, found.speed);
    const std::pair<QComboBox*, const QString*> rest[] = {{combos.wireLoad, &found.wireload},
                                                          {combos.package, &found.package},
                                                          {combos.cim, &found.cim},
                                                          {combos.btw, &found.btw}};
    for (const auto& [combo, text] : rest)
        if (combo != nullptr)
            SelectComboText(combo, *text);
    return true;
}
