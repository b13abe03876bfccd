#pragma once

#include <QList>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QObject;
class QSpinBox;
class TIntOption;
class TStringOption;

// The controls of a page bound to the options they edit in place: check
// boxes and radio groups to number options (a switch is 0 or 1, a radio group
// the index of its ticked button), edits to text options, spin boxes to numbers. Exchange moves the
// values one way; a change of any control calls the page's change handler.
class TOptionBindings {
public:
    void Bind(QAbstractButton* check, TIntOption* option);
    // The group's button ids are the values; a value without a button
    // leaves every button unticked.
    void Bind(QButtonGroup* radios, TIntOption* option);
    void Bind(QLineEdit* edit, TStringOption* option);
    void Bind(QSpinBox* spin, TIntOption* option);
    // The combo's item index.
    void Bind(QComboBox* combo, TIntOption* option);
    // The combo's chosen text; a text it lacks leaves the choice as it was.
    void Bind(QComboBox* combo, TStringOption* option);

    // save: controls into options; else options into controls.
    void Exchange(bool save) const;
    // Every bound control calls handler when the user changes it.
    void ConnectChanges(QObject* receiver, const std::function<void()>& handler) const;

private:
    struct TBinding {
        std::function<void(bool save)> exchange;
        std::function<void(QObject*, const std::function<void()>&)> connect;
    };
    QList<TBinding> m_bindings;
};
