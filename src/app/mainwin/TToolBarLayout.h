#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The buttons of the frame's ten tool bars: the default bars with their ids,
// titles, buttons (0 is a separator) and whether they show on a first run,
// the ten button groups a user customizes them from, and the buttons each bar
// holds now. Kept in the profile with the bar state.
class TToolBarLayout {
public:
    struct Bar {
        int id;
        QString title;
        QList<int> buttons;
        bool shown;
    };
    struct Group {
        QString title;
        int barId;
    };

    static const QList<Bar>& DefaultBars();
    static const Bar* FindDefaultBar(int id);
    // The "Commands" groups of the customization, in their order; each offers
    // the default buttons of its bar.
    static const QList<Group>& CommandGroups();
    // A button any group offers (0, the separator, too).
    static bool IsKnownButton(int id);

    const QList<int>& GetButtons(int barId) const;
    // Buttons nobody offers are dropped.
    void SetButtons(int barId, const QList<int>& buttons);
    // Button edits of the customization; an index out of range changes nothing.
    // InsertButton puts the button before index (at the end for index -1).
    void InsertButton(int barId, int index, int button);
    void RemoveButton(int barId, int index);
    // Moves the button by one place up (-1) or down (+1).
    void MoveButton(int barId, int index, int step);
    void ResetBar(int barId);
    bool GetShowToolTips() const { return m_showToolTips; }
    void SetShowToolTips(bool show) { m_showToolTips = show; }

    // The buttons of every bar and the tips switch, under the profile key; a
    // missing or unreadable entry keeps the bar's default.
    void Load(const QString& key);
    void Save(const QString& key) const;

    static QString FormatButtons(const QList<int>& buttons);
    // FALSE for a text that is not a list of offered buttons; an empty text
    // is a bar without buttons.
    static bool ParseButtons(const QString& text, QList<int>& buttons);

private:
    QHash<int, QList<int>> m_buttons;
    bool m_showToolTips = true;
};
