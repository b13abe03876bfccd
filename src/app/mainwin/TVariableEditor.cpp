/*
 * Edits one engine variable at a time. m_name is the variable on show and m_pending tells whether
 * its value was edited since. After a new choice in the name box m_name still holds the old
 * variable until the controls are read, and ApplyValue uses this to send the edit to the variable
 * it was typed for. Values are read straight from the engine but written as a Tcl command.
 */
#include "app/mainwin/TVariableEditor.h"

#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TclValueText.h"
#include "app/gui_util/tcleval.h"
#include "engine/api/zorovure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

QString EngineText(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

QString VariableHelp(const QString& name) {
    return EngineText(get_global_var_help(name.toUtf8().constData()));
}

QString VariableValue(const QString& name) {
    // The text belongs to the caller and goes back through vorta_free. The QString is built before
    // the holder frees it, and a null pointer is not passed to the deleter.
    const std::unique_ptr<char, void (*)(void*)> text(print_global_variable(name.toUtf8().constData()),
                                                      &vorta_free);
    return EngineText(text.get());
}

} // namespace

TVariableEditor::TVariableEditor(QWidget* parent)
    : QDialog(parent), m_nameControl(new QComboBox(this)), m_valueControl(new QLineEdit(this)),
      m_typeControl(new QLineEdit(this)), m_helpControl(new QLabel(this)),
      m_advancedControl(new QCheckBox(QStringLiteral("Show Advanced Variables"), this)),
      m_applyButton(new QPushButton(QStringLiteral("Apply"), this)),
      m_resetButton(new QPushButton(QStringLiteral("Reset"), this)),
      m_okButton(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QStringLiteral("System Variables"));
    m_nameControl->setMaxVisibleItems(20);
    m_typeControl->setReadOnly(true);
    m_helpControl->setWordWrap(true);
    // Room for three lines of help is kept even when the text is shorter.
    m_helpControl->setMinimumHeight(m_helpControl->fontMetrics().lineSpacing() * 3);
    m_helpControl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Variable Name:"), m_nameControl);
    fields->addRow(QStringLiteral("Variable Value:"), m_valueControl);
    fields->addRow(QStringLiteral("Variable Type:"), m_typeControl);
    auto* buttons = new QDialogButtonBox(this);
    m_okButton->setDefault(true);
    buttons->addButton(m_okButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    buttons->addButton(m_applyButton, QDialogButtonBox::ApplyRole);
    buttons->addButton(m_resetButton, QDialogButtonBox::ResetRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_helpControl);
    layout->addWidget(m_advancedControl);
    layout->addWidget(buttons);
    resize(480, 260);

    // activated, textEdited and clicked answer the user and not setCurrentIndex, setText or
    // setChecked, so code can fill the controls without starting an edit. In return, code that
    // changes the index must call ShowVariable itself.
    connect(m_nameControl, &QComboBox::activated, this, [this] { ShowVariable(); });
    connect(m_valueControl, &QLineEdit::textEdited, this, [this] { SetApplyEnabled(true); });
    connect(m_advancedControl, &QCheckBox::clicked, this, [this] {
        // The edit has to go out first, because FillVariableList clears the pending flag.
        ApplyValue();
        FillVariableList();
    });
    connect(m_applyButton, &QPushButton::clicked, this, [this] { ApplyValue(); });
    connect(m_resetButton, &QPushButton::clicked, this, [this] { OnReset(); });
    // OK is handled by its own click; the box's accepted signal is left unconnected, so OnOK runs
    // once.
    connect(m_okButton, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    FillVariableList();
    ShowVariable();
}

QString TVariableEditor::TypeName(int type) {
    switch (type) {
    case VORTA_GLOBAL_STRING:
        return QStringLiteral("String");
    case VORTA_GLOBAL_INTEGER:
        return QStringLiteral("Integer");
    case VORTA_GLOBAL_BOOLEAN:
        return QStringLiteral("Boolean");
    case VORTA_GLOBAL_REAL:
        return QStringLiteral("Floating Point");
    default:
        return QString();
    }
}

QString TVariableEditor::BuildSetCommand(const QString& name, int type, const QString& value) {
    // Only text variables are compared with the current value; other types always give a command.
    // A null text from the engine equals an empty one here, so an empty value is kept out of the
    // test and gives a command too.
    if (type == VORTA_GLOBAL_STRING && !value.isEmpty() &&
        value == EngineText(get_global_string(name.toUtf8().constData())))
        return QString();
    return QStringLiteral("set ") + name + QLatin1Char(' ') + TclValueText(value);
}

void TVariableEditor::FillVariableList() {
    m_showAdvanced = m_advancedControl->isChecked();
    m_nameControl->clear();
    st_generator* walk = glob_var_init_gen();
    char* key = nullptr;
    char* value = nullptr;
    while (walk && st_gen(walk, &key, &value)) {
        const QString name = QString::fromUtf8(key);
        // The name is copied into a QString, so it does not depend on the engine's key once the
        // walk moves on.
        if (!VariableHelp(name).isEmpty() || m_showAdvanced)
            m_nameControl->addItem(name);
    }
    if (walk)
        st_free_gen(walk);
    // The variable on show stays selected if the new list still has it. On the first fill m_name
    // is empty, and the first entry is taken.
    const int shown = m_name.isEmpty() ? -1 : m_nameControl->findText(m_name);
    m_nameControl->setCurrentIndex(shown >= 0 ? shown : 0);
    // The variable on show has left the list, as when advanced ones are hidden again, so the
    // fields must follow the entry now selected. The constructor makes this call itself on the
    // first fill.
    if (!m_name.isEmpty() && shown < 0)
        ShowVariable();
    SetApplyEnabled(false);
}

void TVariableEditor::ShowVariable() {
    // Must come before ReadControls, which replaces m_name with the new choice; the edit would
    // otherwise go to the wrong variable.
    ApplyValue();
    ReadControls();
    const QByteArray name = m_name.toUtf8();
    const QString type = TypeName(get_global_var_type(name.constData()));
    if (!type.isNull())
        m_type = type;
    m_help = VariableHelp(m_name);
    // Read back after the apply, so the field shows what the engine holds and not what was typed.
    m_value = VariableValue(m_name);
    SetApplyEnabled(false);
    ShowMembers();
}

// Only a set that succeeded marks the variable modified: a value the
// engine refused, or the same text again, changes nothing worth saving.
void TVariableEditor::ApplyValue() {
    if (!m_pending)
        return;
    // Kept because ReadControls overwrites m_name: when the user edits A and then picks B, the box
    // already says B, but the typed value belongs to A.
    const QString name = m_name;
    ReadControls();
    const QString command = BuildSetCommand(name, get_global_var_type(name.toUtf8().constData()), m_value);
    // A command that arrives while another runs waits in the queue: its
    // result is not known here, so it does not mark the variable.
    const bool runsNow = !IsCommandRunning();
    // ExecuteCommand stands before runsNow so that the command is also sent when it has to queue;
    // with the order turned round it would be skipped.
    if (!command.isEmpty() && ExecuteCommand(command, false) && runsNow)
        set_global_modified(name.toUtf8().constData(), 1);
    // The edit counts as dealt with even when the engine refused it, so the same text is not sent
    // again until the user types.
    SetApplyEnabled(false);
}

void TVariableEditor::SetApplyEnabled(bool enable) {
    m_pending = enable;
    m_applyButton->setEnabled(enable);
}

void TVariableEditor::OnOK() {
    ApplyValue();
    // The dialog closes whether or not the engine took the value.
    accept();
}

// Either answer closes the dialog, without applying a pending edit.
void TVariableEditor::OnReset() {
    if (TMessageReporter::Ask(TMessageReporter::Kind::Question, kResetQuestion,
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, this,
                              kResetCaption) == QMessageBox::Ok)
        Global_Var_Reset();
    accept();
}

void TVariableEditor::ReadControls() {
    m_name = m_nameControl->currentText();
    m_value = m_valueControl->text();
    m_showAdvanced = m_advancedControl->isChecked();
}

void TVariableEditor::ShowMembers() {
    // The name box is left out: it is the source of m_name and already shows the choice.
    m_helpControl->setText(m_help);
    m_typeControl->setText(m_type);
    m_valueControl->setText(m_value);
    m_advancedControl->setChecked(m_showAdvanced);
}
