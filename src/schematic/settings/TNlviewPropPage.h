#pragma once

#include "schematic/settings/TPropPageBase.h"
#include "schematic/settings/TSchLayoutSettings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "General": sheet size and orientation, fit page, symbol handling, feedback
// depths and the log file of the widget's commands.
class TNlviewPropPage : public TPropPageBase {
public:
    static const QString kTitle;

    explicit TNlviewPropPage(const QString& title = kTitle, QWidget* parent = nullptr);

    // The sizes typed: orientation and size name follow.
    void OnSheetSizeEdited();
    void OnLandscape();
    void OnPortrait();
    // A size chosen by name sets width and height in the orientation shown.
    void OnSheetSizeSelected();
    void OnBrowseLogfile();

    QComboBox* GetSizeBox() const { return m_size; }
    QDoubleSpinBox* GetWidthEdit() const { return m_width; }
    QDoubleSpinBox* GetHeightEdit() const { return m_height; }
    QRadioButton* GetLandscapeButton() const { return m_landscape; }
    QRadioButton* GetPortraitButton() const { return m_portrait; }
    QLineEdit* GetLogFileEdit() const { return m_logFile; }
    QSpinBox* GetLatchEdit() const { return m_latch; }
    QCheckBox* GetFitPageBox() const { return m_fitPage; }

protected:
    bool LoadFromTarget() override;
    bool ApplyToTarget() override;

private:
    QWidget* MakeSheetGroup();
    QWidget* MakeSymbolGroup();
    QWidget* MakeFeedbackGroup();
    QWidget* MakeLogfileGroup();
    void SetSheetSides(double width, double height);
    void ShowOrientationAndSizeName();
    TSchLayoutSettings PageSettings() const;

    QComboBox* m_size;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QRadioButton* m_landscape;
    QRadioButton* m_portrait;
    QCheckBox* m_fitPage;
    QCheckBox* m_pinPermute;
    QCheckBox* m_ioBuffer;
    QCheckBox* m_autoGroup;
    QSpinBox* m_latch;
    QSpinBox* m_output;
    QLineEdit* m_logFile;
    QPushButton* m_browse;
    // The target's values as loaded, and the sides as the edits showed them:
    // sides left alone keep the target's full precision.
    TSchLayoutSettings m_loaded;
    double m_shownWidth = 0;
    double m_shownHeight = 0;
};
