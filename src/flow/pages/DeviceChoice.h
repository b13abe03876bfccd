#pragma once

#include <QString>

class QComboBox;
class TDefaultSelections;

// The device lists of the technology pages: choosing entries by their
// catalogue texts.

// Selects the entry whose text is text (letter case aside); TRUE when there is one,
// otherwise the choice stays.
bool SelectComboText(QComboBox* combo, const QString& text);
// A speed grade the list lacks selects "None" where the list holds it.
bool SelectSpeedText(QComboBox* speeds, const QString& text);
// The technology's automatic selection for a chosen part (which may also
// name a speed grade), or for a chosen part and speed grade.
bool FindDeviceDefaults(const QString& manufacturer, const QString& family, const QString& part,
                        const QString& speed, bool partChanged, TDefaultSelections& out);
