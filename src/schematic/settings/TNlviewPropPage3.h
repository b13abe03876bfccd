#pragma once

#include "schematic/settings/TPropPageBase.h"

#include <QColor>

class QListWidget;
class TSchViewOpts;
class QPushButton;

// "Colors": the 26 colours of the schematic, each shown by a swatch, and the
// default (light) and old (dark) colour schemes.
class TNlviewPropPage3 : public TPropPageBase {
public:
    static const QString kTitle;
    static constexpr int kColorCount = 26;

    explicit TNlviewPropPage3(const QString& title = kTitle, QWidget* parent = nullptr);

    void OnColorItemChanged();
    // The colour dialog on the selected entry, then OnColorChosen.
    void OnChangeSelectedColor();
    void OnColorChosen(const QColor& color);
    // The schemes are written to the options target at once.
    void OnSetDefaultColors();
    void OnSetOldColors();

    QListWidget* GetColorList() const { return m_list; }
    QPushButton* GetChangeButton() const { return m_change; }
    int GetColor(int entry) const { return m_colors[entry]; }

protected:
    bool LoadFromTarget() override;
    bool ApplyToTarget() override;

private:
    void SetColorSwatch(int entry, int color);
    void SetScheme(void (TSchViewOpts::*scheme)());

    QListWidget* m_list;
    QPushButton* m_change;
    QPushButton* m_default;
    QPushButton* m_old;
    int m_selected = -1;
    int m_colors[kColorCount] = {};
};
