#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Tools > Variable Editor: "System Variables" over the engine's global
// variables. The user picks a variable, sees its type, help text and value,
// edits the value and applies it; the change reaches the engine as a "set"
// command through the command executor, echoed like a typed command.
// Variables without a help text are advanced and listed only on request.
class TVariableEditor : public QDialog {
public:
    static inline const QString kResetQuestion =
        QStringLiteral("This will set all the variables to their default values. Do you want to continue.");
    static inline const QString kResetCaption = QStringLiteral("Halvaro:Variable Editor");

    explicit TVariableEditor(QWidget* parent = nullptr);

    // The "set" command for a new value of a variable of the type code; empty
    // when a text variable already holds the value. The value stays one Tcl
    // word whatever it holds.
    static QString BuildSetCommand(const QString& name, int type, const QString& value);
    // "String", "Integer", "Boolean", "Floating Point"; null for another code.
    static QString TypeName(int type);

    QComboBox* GetNameControl() const { return m_nameControl; }
    QLineEdit* GetValueControl() const { return m_valueControl; }
    QLineEdit* GetTypeControl() const { return m_typeControl; }
    QLabel* GetHelpControl() const { return m_helpControl; }
    QCheckBox* GetAdvancedControl() const { return m_advancedControl; }
    QPushButton* GetApplyButton() const { return m_applyButton; }
    QPushButton* GetResetButton() const { return m_resetButton; }
    QPushButton* GetOkButton() const { return m_okButton; }

private:
    void FillVariableList();
    // A pending edit is applied first; then the selected variable shows.
    void ShowVariable();
    void ApplyValue();
    void SetApplyEnabled(bool enable);
    void OnOK();
    void OnReset();
    void ReadControls();
    void ShowMembers();

    QComboBox* m_nameControl;
    QLineEdit* m_valueControl;
    QLineEdit* m_typeControl;
    QLabel* m_helpControl;
    QCheckBox* m_advancedControl;
    QPushButton* m_applyButton;
    QPushButton* m_resetButton;
    QPushButton* m_okButton;
    QString m_help;
    QString m_type;
    QString m_value;
    QString m_name;
    bool m_showAdvanced = false;
    bool m_pending = false;
};
