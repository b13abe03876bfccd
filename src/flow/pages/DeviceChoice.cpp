#include "flow/pages/DeviceChoice.h"

#include "options/TDefaultSelections.h"
#include "options/TDeviceSettingsCtrl.h"

#include <QComboBox>

bool SelectComboText(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

bool SelectSpeedText(QComboBox* speeds, const QString& text) {
    return SelectComboText(speeds, text) || SelectComboText(speeds, QStringLiteral("None"));
}

bool FindDeviceDefaults(const QString& manufacturer, const QString& family, const QString& part,
                        const QString& speed, bool partChanged, TDefaultSelections& out) {
    return partChanged
               ? TDeviceSettingsCtrl::GetDefaultsForPart(manufacturer, family, part, out)
               : TDeviceSettingsCtrl::GetDefaultsForPartAndSpeed(manufacturer, family, part, speed, out);
}
