/*
 * Carries out the command-line switches that can end the program before the normal start-up goes
 * on. ActOnCommandLine takes them in a fixed order (refused switches, help, clear, reset, device
 * files), and each step either returns a verdict that ends the start-up or lets the next one look.
 * Clear and reset share RegistryAction for the question and ClearInstallRootKeys for the deletion.
 * The device-file work is done by a function that has to be stored through
 * InstallDeviceFileService beforehand.
 */
#include "app/mainwin/CommandLineActions.h"

#include "app/gui_util/TMessageReporter.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THalCmdLineInfo.h"
#include "app/registry/AppProfile.h"
#include "app/registry/registry.h"

namespace {

constexpr TCommandLineVerdict kGoOn{true, 0};
constexpr TCommandLineVerdict kDone{false, 0};
constexpr TCommandLineVerdict kFailed{false, 1};

TCommandLineVerdict AskAboutRefusedSwitches(const THalCmdLineInfo& info) {
    const QString text =
        QStringLiteral("The command line options either had a warning or an error\n") +
        info.GetMessageText() +
        QStringLiteral("\n\nPlease Select Yes for the Command Line Options Help, No to Exit, "
                       "or cancel to ignore and continue");
    // Only Cancel lets the remaining switches be acted on; Yes shows the help and still ends with
    // status 1, like No.
    switch (TMessageReporter::Ask(TMessageReporter::Kind::Information, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        // Help on a command line that was wrong: the run still failed.
        info.ShowUsage();
        return kFailed;
    case QMessageBox::Cancel:
        return kGoOn;
    default:
        return kFailed;
    }
}

// A registry action after its question: Cancel goes on with the start-up.
TCommandLineVerdict RegistryAction(const THalCmdLineInfo& info, const QString& verb,
                                   const std::function<bool()>& action) {
    bool cancelled = false;
    // A confirmed action ends the program whether it worked or not, with status 0 or 1. Without
    // confirmation, the cancelled flag tells Cancel, which goes on, from a refusal, which ends
    // with 1.
    if (info.ConfirmRegistryAction(cancelled, verb))
        return action() ? kDone : kFailed;
    return cancelled ? kGoOn : kFailed;
}

TDeviceFileService& DeviceFileService() {
    // A local static is built on first use, so a service can be installed even from another file's
    // static initializer.
    static TDeviceFileService service;
    return service;
}

// The device-file switches work on the technology catalogue; they end the program.
TCommandLineVerdict DeviceFileAction(bool dump) {
    if (DeviceFileService())
        return {false, DeviceFileService()(dump)};
    TMessageReporter::Error(
        QStringLiteral("Error: -%1 works on the technology catalogue, which this program "
                       "was built without.")
            .arg(dump ? QLatin1String("dumpdevicefile") : QLatin1String("convertdevicefile")));
    return kFailed;
}

} // namespace

TCommandLineVerdict ActOnCommandLine(THalCmdLineInfo& info) {
    if (!info.Validate()) {
        const TCommandLineVerdict verdict = AskAboutRefusedSwitches(info);
        if (!verdict.goOn)
            return verdict;
    }
    if (info.help)
        return kDone;
    if (info.clearRequested) {
        const TCommandLineVerdict verdict =
            RegistryAction(info, QStringLiteral("clear"), [] { return ClearInstallRootKeys(); });
        if (!verdict.goOn)
            return verdict;
    }
    if (info.resetRequested) {
        const TCommandLineVerdict verdict = RegistryAction(info, QStringLiteral("reset"), &ResetRegistry);
        if (!verdict.goOn)
            return verdict;
        // Reached only after Cancel, since a reset that ran has already returned. The flag is
        // dropped so that later readers of info see no pending reset.
        info.resetRequested = false;
    }
    // With both switches given, the dump is done and the conversion is left out.
    if (info.dumpDeviceFile || info.convertDeviceFile)
        return DeviceFileAction(info.dumpDeviceFile);
    return kGoOn;
}

void InstallDeviceFileService(TDeviceFileService service) {
    DeviceFileService() = std::move(service);
}

bool ClearInstallRootKeys(const TDeleteStoreTree& deleteTree) {
    const QString key = GetStoreKeyPath();
    if (key.isNull())
        return true;
    if (!deleteTree(key, TStoreRoot::LocalMachine))
        TMessageReporter::Warning(
            QStringLiteral("Warning: The machine-wide settings under \"%1\" could not be cleared; "
                           "only your own settings are cleared.")
                .arg(key));
    if (deleteTree(key, TStoreRoot::CurrentUser))
        return true;
    TMessageReporter::Error(
        QStringLiteral("Error: Your settings under \"%1\" could not be cleared.").arg(key));
    return false;
}

bool ResetRegistry() {
    // The result is kept rather than acted on, so the rest of the reset runs even when clearing
    // failed. Clearing comes first, as it would otherwise delete what is written below.
    const bool cleared = ClearInstallRootKeys();
    // A root nobody could name is left unset, so the next start asks again.
    // The one deliberate machine-wide write: the user asked for it.
    const QString root = DetectInstallRoot();
    if (!root.isEmpty())
        SetQuasmirRootVariable(root, TStoreRoot::LocalMachine);
    {
        THVRMainWin frame;
        frame.SaveSettings(true);
    }
    // Written after the frame is destroyed, so these empty values are the last ones stored.
    const QString window = QStringLiteral("WindowState");
    for (const char* entry : {"WindowPos", "ReportWindowPos", "CommandLinePercentage"})
        WriteProfileString(window, QLatin1String(entry), QLatin1String(""));
    return cleared;
}
