#include "app/mainwin/TFrameSettings.h"

#include "app/registry/AppProfile.h"

#include <QByteArray>
#include <QMainWindow>

namespace {
const QString kBarStateEntry = QStringLiteral("State");
} // namespace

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

void TFrameSettings::Save(bool reset, const QMainWindow& window) const {
    TFrameOptionsBridge* options = GetBridge();
    if (!options)
        return;
    options->SaveUserSettings(reset);
    if (options->GetSaveWin())
        SaveBarState(window, kBarStateKey);
}

void TFrameSettings::SaveUserSettings() const {
    if (TFrameOptionsBridge* options = GetBridge())
        options->SaveUserSettings(false);
}

void TFrameSettings::LoadBarState(QMainWindow& window, const QString& key) {
    const QString text = GetProfileString(key, kBarStateEntry);
    if (!text.isEmpty())
        window.restoreState(QByteArray::fromHex(text.toLatin1()));
}

void TFrameSettings::SaveBarState(const QMainWindow& window, const QString& key) {
    WriteProfileString(key, kBarStateEntry, QString::fromLatin1(window.saveState().toHex()));
}
