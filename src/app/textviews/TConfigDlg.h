#pragma once

#include "app/textviews/TColorGroupCopies.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TSECEditLangConfig;

// "Font and Color Settings": the colours of a language's configurable colour
// groups, its font, tab size and whitespace options. It works on copies
// (TColorGroupCopies); the caller stores them into the configuration after OK.
class TConfigDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId {
        kGroupList = 1000,
        kForeColor = 1025,
        kBackColor = 1026,
        kForeAutomatic = 1027,
        kBackAutomatic = 1028,
        kChooseFont = 1008,
        kFaceName = 1012,
        kFontSize = 1013,
        kTabSize = 1201,
        kShowWhitespace = 1589,
        kReplaceTabs = 1591,
        kResetAll = 1006,
        kSample = 1011,
    };
    static inline const QString kSampleText = QStringLiteral("AaBbCcXxYyZz");

    explicit TConfigDlg(QWidget* parent = nullptr);

    // Takes copies of the configuration (only once).
    void Load(TSECEditLangConfig* config);
    void Store(TSECEditLangConfig& config);
    int GetFontPointSize() const;
    // The copy of the group selected in the list, NULL when none is.
    TColorGroup* GetSelectedGroup();
    const TColorGroupCopies& GetCopies() const { return m_copies; }
    // The colour a well reports (its "colour changed" notice).
    void OnColorChosen(int controlId, const QColor& color);
    // The font the font dialog answered.
    void OnFontChosen(const TLogFont& font);
    void OnResetAll();
    void OnAutomaticClicked();

    // The control with the id, for the window and tests.
    QWidget* Control(int controlId) const;

private:
    void BuildLayout();
    void FillGroupList();
    void ShowSelectedGroup();
    void ControlsToGroup();
    void ShowFontName();
    void ShowOptions();
    void TakeOptions();
    void ChooseColor(int controlId);
    void ChooseFont();
    int DpiY() const;

    QPointer<TSECEditLangConfig> m_config;
    TColorGroupCopies m_copies;
    QColor m_foreground = Qt::black;
    QColor m_background = Qt::white;

    QListWidget* m_list = nullptr;
    QPushButton* m_foreWell = nullptr;
    QPushButton* m_backWell = nullptr;
    QCheckBox* m_foreAutomatic = nullptr;
    QCheckBox* m_backAutomatic = nullptr;
    QLabel* m_faceName = nullptr;
    QLabel* m_fontSize = nullptr;
    QLineEdit* m_tabSize = nullptr;
    QCheckBox* m_showWhitespace = nullptr;
    QCheckBox* m_replaceTabs = nullptr;
    QGroupBox* m_sampleBox = nullptr;
    QWidget* m_sample = nullptr;
};
