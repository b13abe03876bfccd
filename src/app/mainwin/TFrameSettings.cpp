/*
 * Loads and saves the frame's options through the bridge that GetBridge picks, and quietly does
 * nothing when there is none. A factory must be registered before CreateOwnBridge runs, or that
 * call makes no bridge.
 */
#include "app/mainwin/TFrameSettings.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/registry/AppProfile.h"

TFrameSettings::BridgeFactory& TFrameSettings::Factory() {
    static BridgeFactory factory;
    return factory;
}

void TFrameSettings::SetBridgeFactory(BridgeFactory factory) {
    Factory() = std::move(factory);
}

void TFrameSettings::CreateOwnBridge(THVRMainWin& frame) {
    if (Factory())
        m_own = Factory()(frame);
}

bool TFrameSettings::Restore() const {
    TFrameOptionsBridge* options = GetBridge();
    return options != nullptr && options->LoadUserSettings();
}

// Every option group and each tool bar go to the file in one write.
void TFrameSettings::Save(bool reset, THVRMainWin& frame) const {
    TFrameOptionsBridge* options = GetBridge();
    if (!options)
        return;
    // Lives until the function returns, so the bar state written last still falls inside the
    // batch.
    const TProfileBatch batch;
    options->SaveUserSettings(reset);
    if (options->GetSaveWin())
        frame.SaveBarState(kBarStateKey);
}

void TFrameSettings::SaveUserSettings() const {
    if (TFrameOptionsBridge* options = GetBridge())
        options->SaveUserSettings(false);
}
