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

// The device lists of a page; a list the page does not have is NULL.
struct TDeviceCombos {
    QComboBox* part = nullptr;
    QComboBox* speed = nullptr;
    QComboBox* package = nullptr;
    QComboBox* wireLoad = nullptr;
    QComboBox* cim = nullptr;
    QComboBox* btw = nullptr;
};

// The rule both technology pages follow when the user chooses a part
// (partChanged) or a speed grade: the catalogue's defaults for that choice
// are selected in the lists. A technology without speed grades (an empty
// speed list) takes the defaults of the part alone. FALSE when nothing is
// chosen or the catalogue has no entry; found holds what was selected.
bool ApplyDeviceChoice(const QString& manufacturer, const QString& family, const TDeviceCombos& combos,
                       bool partChanged, TDefaultSelections& found);
