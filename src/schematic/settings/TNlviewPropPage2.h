#pragma once

#include "schematic/settings/TPropPageBase.h"

#include <QFont>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Display": which names the schematic shows, its font and the selection
// radius of the mouse.
class TNlviewPropPage2 : public TPropPageBase {
public:
    static const QString kTitle;

    explicit TNlviewPropPage2(const QString& title = kTitle, QWidget* parent = nullptr);

    // "<face>[ Bold][ Italic]", or "<face> Regular" when neither.
    static QString GetFontDescription(const QFont& font);

    // The font dialog, then OnFontChosen.
    void OnChangeFont();
    void OnFontChosen(const QFont& font);

    QLineEdit* GetFontDescriptionEdit() const { return m_fontDescription; }
    QCheckBox* GetShowBox(int index) const { return m_show[index]; }
    QSpinBox* GetSelectionRadiusEdit() const { return m_radius; }

protected:
    bool LoadFromTarget() override;
    bool ApplyToTarget() override;

private:
    enum Show {
        kCellNames,
        kInstanceNames,
        kInvisibles,
        kNetNames,
        kPinNames,
        kAttributes,
        kHierPinNames,
        kShows
    };

    QWidget* MakeShowGroup();
    QWidget* MakeMouseGroup();
    QWidget* MakeFontGroup();

    QCheckBox* m_show[kShows];
    QSpinBox* m_radius;
    QLineEdit* m_fontDescription;
    QPushButton* m_change;
    QFont m_font;
};
