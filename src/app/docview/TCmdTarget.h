#pragma once

#include <QHash>
#include <QString>
#include <functional>

// The state a command's update handler sets: enabled and, when it says so,
// checked and a tip.
class TCmdUI {
public:
    explicit TCmdUI(int id) : m_id(id) {}

    int GetId() const { return m_id; }
    void Enable(bool enable = true) { m_enabled = enable; }
    // Enabled when it can run; else disabled with a tip saying what it needs.
    void EnableOrNeed(bool enable, const QString& needs) {
        m_enabled = enable;
        if (!enable)
            m_toolTip = needs;
    }
    void SetCheck(int check = 1) {
        m_checked = check != 0;
        m_checkSet = true;
    }
    // The tip the command shows now, e.g. why it is disabled.
    void SetToolTip(const QString& tip) { m_toolTip = tip; }
    // The text the command's menu item shows now (empty: its own).
    void SetText(const QString& text) { m_text = text; }
    const QString& GetText() const { return m_text; }
    bool IsEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }
    bool IsCheckSet() const { return m_checkSet; }
    const QString& GetToolTip() const { return m_toolTip; }

private:
    int m_id;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_checkSet = false;
    QString m_toolTip;
    QString m_text;
};

// Anything a menu command can be offered to: views, documents, frames, the
// main frame and the application. A target answers whether it handled it.
class TCmdTarget {
public:
    virtual ~TCmdTarget() = default;

    // Runs the command (update NULL) or fills its update state; TRUE when this
    // target has a handler for it. A command handler without an update handler
    // makes the command enabled.
    virtual bool OnCmdMsg(int id, TCmdUI* update);

protected:
    void OnCommandId(int id, std::function<void()> handler) { m_commands.insert(id, std::move(handler)); }
    void OnUpdateCommandId(int id, std::function<void(TCmdUI&)> handler) {
        m_updates.insert(id, std::move(handler));
    }

private:
    QHash<int, std::function<void()>> m_commands;
    QHash<int, std::function<void(TCmdUI&)>> m_updates;
};
