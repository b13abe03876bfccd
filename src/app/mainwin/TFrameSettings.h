#pragma once

#include "app/mainwin/TFrameOptionsBridge.h"

#include <QString>
#include <functional>
#include <memory>

class THVRMainWin;

// The frame's stored settings: the option bridge in use (the frame's own,
// made by the factory a higher layer registers, or one a test puts in its
// place), the user-wide settings it loads and saves, and when the bar state
// is kept.
class TFrameSettings {
public:
    using BridgeFactory = std::function<std::unique_ptr<TFrameOptionsBridge>(THVRMainWin&)>;
    static inline const QString kBarStateKey = QStringLiteral("G3-BarState\\");

    // Every frame made afterwards creates its bridge with it.
    static void SetBridgeFactory(BridgeFactory factory);

    // The frame's own bridge, when a factory is registered.
    void CreateOwnBridge(THVRMainWin& frame);
    // The bridge in use: the one put in place, else the frame's own; NULL
    // when there is neither.
    TFrameOptionsBridge* GetBridge() const { return m_override ? m_override : m_own.get(); }
    // Puts a bridge (not owned) in place of the frame's own; nullptr gives
    // the frame's own back.
    void SetBridge(TFrameOptionsBridge* bridge) { m_override = bridge; }

    // The user-wide settings and the window placement; TRUE when all loaded.
    bool Restore() const;
    // The user-wide settings and, when "SaveWin" is on, the frame's bar state.
    void Save(bool reset, THVRMainWin& frame) const;
    // The user-wide settings alone (the desktop session ends).
    void SaveUserSettings() const;

private:
    static BridgeFactory& Factory();

    std::unique_ptr<TFrameOptionsBridge> m_own;
    TFrameOptionsBridge* m_override = nullptr;
};
