/*
 * Ties controls to options through pairs of closures: each Bind adds one that copies the value
 * either way and one that connects the control's change signal, and Exchange and ConnectChanges
 * walk the list without knowing the control types. The signals come from user actions, not from
 * the setters used for loading, so filling the controls does not run the change handler. The
 * closures hold plain pointers, so controls and options must live as long as the bindings are
 * used.
 */
#include "flow/base/TOptionBindings.h"

#include "options/TIntOption.h"
#include "options/TStringOption.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

void TOptionBindings::Bind(QAbstractButton* check, TIntOption* option) {
    // Loading ticks the box for any nonzero value, but saving writes 0 or 1: a 5 shows as ticked
    // and is saved as 1.
    m_bindings.append({[check, option](bool save) {
                           if (save)
                               option->SetValue(check->isChecked() ? 1 : 0);
                           else
                               check->setChecked(option->GetValue() != 0);
                       },
                       [check](QObject* receiver, const std::function<void()>& handler) {
                           QObject::connect(check, &QAbstractButton::clicked, receiver, handler);
                       }});
}

void TOptionBindings::Bind(QButtonGroup* radios, TIntOption* option) {
    m_bindings.append({[radios, option](bool save) {
                           if (save) {
                               // checkedId is -1 with no button ticked, so button ids must not be
                               // negative. With ids 0 to 2 and an option of 7, loading unticks the
                               // group and a save leaves the 7 in place.
                               if (radios->checkedId() >= 0)
                                   option->SetValue(radios->checkedId());
                           } else if (QAbstractButton* button = radios->button(option->GetValue())) {
                               button->setChecked(true);
                           } else if (QAbstractButton* checked = radios->checkedButton()) {
                               // A value the group does not offer: no button stays ticked.
                               radios->setExclusive(false);
                               // An exclusive group refuses to untick its ticked button, so this
                               // works only while exclusivity is off.
                               checked->setChecked(false);
                               radios->setExclusive(true);
                           }
                       },
                       [radios](QObject* receiver, const std::function<void()>& handler) {
                           QObject::connect(radios, &QButtonGroup::idClicked, receiver, handler);
                       }});
}

void TOptionBindings::Bind(QLineEdit* edit, TStringOption* option) {
    m_bindings.append({[edit, option](bool save) {
                           // Equal text is not set again, since setText would move the cursor and
                           // drop the undo history.
                           if (save)
                               option->SetValue(edit->text());
                           else if (edit->text() != option->GetValue())
                               edit->setText(option->GetValue());
                       },
                       [edit](QObject* receiver, const std::function<void()>& handler) {
                           QObject::connect(edit, &QLineEdit::textEdited, receiver, handler);
                       }});
}

void TOptionBindings::Bind(QSpinBox* spin, TIntOption* option) {
    m_bindings.append({[spin, option](bool save) {
                           // setValue clamps to the spin box's range: an option of 150 with a
                           // maximum of 99 shows 99, and the next save writes 99.
                           if (save)
                               option->SetValue(spin->value());
                           else
                               spin->setValue(option->GetValue());
                       },
                       [spin](QObject* receiver, const std::function<void()>& handler) {
                           QObject::connect(spin, &QSpinBox::editingFinished, receiver, handler);
                       }});
}

void TOptionBindings::Bind(QComboBox* combo, TIntOption* option) {
    m_bindings.append({[combo, option](bool save) {
                           // The index is the stored value, so reordering the combo's items
                           // changes what existing values select.
                           if (save)
                               option->SetValue(combo->currentIndex());
                           else
                               combo->setCurrentIndex(option->GetValue());
                       },
                       [combo](QObject* receiver, const std::function<void()>& handler) {
                           QObject::connect(combo, &QComboBox::activated, receiver, handler);
                       }});
}

void TOptionBindings::Bind(QComboBox* combo, TStringOption* option) {
    m_bindings.append({[combo, option](bool save) {
                           // With no item chosen the option keeps its text. Loading needs an exact
                           // match, case included.
                           if (save) {
                               if (combo->currentIndex() >= 0)
                                   option->SetValue(combo->currentText());
                           } else if (const int index = combo->findText(option->GetValue()); index >= 0) {
                               combo->setCurrentIndex(index);
                           }
                       },
                       [combo](QObject* receiver, const std::function<void()>& handler) {
                           QObject::connect(combo, &QComboBox::activated, receiver, handler);
                       }});
}

void TOptionBindings::Exchange(bool save) const {
    // Bindings run in the order they were added, so if two controls share an option, the later one
    // decides a save.
    for (const TBinding& binding : m_bindings)
        binding.exchange(save);
}

void TOptionBindings::ConnectChanges(QObject* receiver, const std::function<void()>& handler) const {
    // Only controls bound so far are connected, and a second call would make the handler run twice
    // per change.
    for (const TBinding& binding : m_bindings)
        binding.connect(receiver, handler);
}
