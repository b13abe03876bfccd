/*
 * Reads and writes named variables in native settings or the process environment, and works out
 * the install root kept there as QUASMIR. GetStoreKeyPath decides between the two at each call
 * from the engine's globals: a null path leads to the environment, while LocationOf splits any
 * other into organisation, application and group for QSettings. A null text from a read means
 * missing, and GetStoreVariable relies on that to pass from one source to the next.
 * DetectInstallRoot derives the root from the executable's path and asks the user only when that
 * gives nothing.
 */
#include "app/registry/registry.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TFileChooser.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/registry/AppProfile.h"
#include "engine/api/zorovure.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <cstdio>

namespace {

const QString kEnvironment = QStringLiteral("environment");

// Empty until SetInstallRootChooser fills it; ChooseFolder takes an empty function as the sign to
// open the file dialog.
TFolderChooser& Chooser() {
    static TFolderChooser chooser;
    return chooser;
}

std::function<void()>& RootChangedHandler() {
    static std::function<void()> handler;
    return handler;
}

// One engine global naming part of the store key; null (after the assertion
// text on standard error) when it is missing.
QString StoreKeyPart(const char* variable, const char* role, int line) {
    const char* value = get_global_string(variable);
    if (!value) {
        std::fprintf(stderr, "Assertion failed (%s) File: <%s> Line: <%d>\n", role, __FILE__, line);
        return QString();
    }
    return QString::fromUtf8(value);
}

bool DebugSwitchOn() {
    // Only the first character counts, so "10" switches it on too; an unset variable leaves it
    // off.
    return qEnvironmentVariable("QUASMIR_DEBUG").startsWith(u'1');
}

// An unset variable gives a null text, which sends GetStoreVariable on to the stored settings in
// debug mode.
QString EnvironmentValue(const QString& name) {
    const QByteArray key = name.toLocal8Bit();
    return qEnvironmentVariableIsSet(key.constData()) ? qEnvironmentVariable(key.constData()) : QString();
}

bool PutEnvironment(const QString& assignment) {
    // The split is at the first "=", so "NAME=a=b" sets NAME to "a=b".
    const qsizetype equals = assignment.indexOf(u'=');
    if (equals < 0)
        return true;
    return qputenv(assignment.left(equals).toLocal8Bit().constData(),
                   assignment.mid(equals + 1).toLocal8Bit());
}

// The settings of a key path base\product\version...: organisation, application
// and the group below them.
struct StoreLocation {
    QString organisation;
    QString application;
    QString group;
};

// "Dravenor\Halvaro\1.0\Sub" gives organisation "Dravenor", application "Halvaro" and group
// "1.0/Sub", since QSettings separates groups with "/". Doubled or outer backslashes are skipped,
// and a path with too few parts leaves the later fields empty.
StoreLocation LocationOf(const QString& keyPath) {
    QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    StoreLocation location;
    if (!parts.isEmpty())
        location.organisation = parts.takeFirst();
    if (!parts.isEmpty())
        location.application = parts.takeFirst();
    location.group = parts.join(u'/');
    return location;
}

QSettings::Scope ScopeOf(TStoreRoot root) {
    return root == TStoreRoot::LocalMachine ? QSettings::SystemScope : QSettings::UserScope;
}

// Without a group the name stands alone, so that the key gets no leading "/".
QString SettingsKey(const StoreLocation& location, const QString& name) {
    return location.group.isEmpty() ? name : location.group + u'/' + name;
}

QString StatusText(QSettings::Status status) {
    switch (status) {
    case QSettings::AccessError:
        return QStringLiteral("Access is denied.");
    case QSettings::FormatError:
        return QStringLiteral("The settings file is not in the expected format.");
    case QSettings::NoError:
        break;
    }
    return QString();
}

void ReportWriteFailure(const QString& text) {
    TMessageReporter::Ask(TMessageReporter::Kind::Information, text, QMessageBox::Ok, QMessageBox::Ok,
                          nullptr, QStringLiteral("GetLastError"));
}

// Writes NAME=value under the key path; the text that explains a failure,
// empty on success (also for a text without "=", which writes nothing).
QString TryWriteRegistryValue(const QString& keyPath, const QString& assignment, TStoreRoot root) {
    const qsizetype equals = assignment.indexOf(u'=');
    if (equals < 0)
        return QString();
    const QString name = assignment.left(equals);
    const QString value = assignment.mid(equals + 1);
    // ReadRegistryValue ignores values over the same limit, so a longer one would be written and
    // then never read back: 198 characters pass, 199 are refused.
    if (value.size() > kMaxStoreValueLength)
        return QStringLiteral("The value of %1 is longer than %2 characters and cannot be stored.")
            .arg(name)
            .arg(kMaxStoreValueLength);
    const StoreLocation location = LocationOf(keyPath);
    QSettings settings(QSettings::NativeFormat, ScopeOf(root), location.organisation, location.application);
    if (settings.isWritable()) {
        settings.setValue(SettingsKey(location, name), value);
        // QSettings writes lazily; the sync forces the write now, so that the status below reports
        // its outcome.
        settings.sync();
    }
    // When the settings are not writable nothing was attempted and status() may still say NoError,
    // so the access error is supplied here.
    const QSettings::Status status = settings.isWritable() ? settings.status() : QSettings::AccessError;
    if (status == QSettings::NoError)
        return QString();
    return QStringLiteral("%1\n%2").arg(settings.fileName(), StatusText(status));
}

// The folder chooser answers Cancel in a headless run.
bool ChooseFolder(const QString& title, const QString& start, QString& chosen) {
    if (Chooser())
        return Chooser()(title, start, chosen);
    TFileRequest request;
    request.mode = TFileRequest::Mode::Directory;
    request.title = title;
    request.directory = start;
    // A cancelled dialog gives an empty list, for which value(0) is an empty text and the answer
    // false.
    chosen = TFileChooser::Ask(request).value(0);
    return !chosen.isEmpty();
}

// Both folders are required, so an unrelated folder that has just a "data" or a "lib" is not taken
// for an installation.
bool HoldsInstallData(const QString& folder) {
    const QDir dir(folder);
    return dir.exists(QStringLiteral("data")) && dir.exists(QStringLiteral("lib"));
}

// The root by the "bin" rule: the executable's folder is R/bin or R/bin/<platform>.
QString BinParent(const QString& executableDir) {
    // For R/bin/linux firstName is "linux" and secondName "bin", so the grandparent R is the root;
    // for R/bin firstName is "bin" and the parent is. The deeper layout is tested first, so
    // R/bin/bin also gives R. The comparison ignores case.
    QString firstName;
    QString secondName;
    const QString parent = SplitParentAndName(executableDir, firstName);
    const QString grandParent = SplitParentAndName(parent, secondName);
    if (secondName.compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0)
        return grandParent;
    if (firstName.compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0)
        return parent;
    return QString();
}

// A folder named "install" holding data/ and lib/ beside the executable's
// folder or one of its ancestors: the source tree's install/ for a build tree
// <source>/<build>/bin/halvaro.
QString NearestInstallFolder(const QString& executableDir) {
    QDir dir(executableDir);
    // The search starts inside the executable's own folder: from /src/build/bin it tries
    // /src/build/bin/install, /src/build/install and then /src/install. cdUp fails at the file
    // system's root, which ends the loop.
    do {
        const QString candidate = dir.filePath(QStringLiteral("install"));
        if (HoldsInstallData(candidate))
            return candidate + u'/';
    } while (dir.cdUp());
    return QString();
}

} // namespace

QString GetStoreKeyPath() {
    // All three parts are fetched before any is tested, so each missing one gets its own assertion
    // text.
    const QString base = StoreKeyPart("registry_base_name", "base_name", __LINE__);
    const QString product = StoreKeyPart("registry_product_name", "product_name", __LINE__);
    const QString version = StoreKeyPart("registry_version", "version", __LINE__);
    // A store without a complete key keeps its values in the environment.
    if (base.isNull() || product.isNull() || version.isNull())
        return QString();
    if (base == kEnvironment || product == kEnvironment || version == kEnvironment)
        return QString();
    return base + u'\\' + product + u'\\' + version;
}

bool IsRegistryStore() {
    // Worked out anew at each call, so a change of the engine's globals takes effect at once.
    return !GetStoreKeyPath().isNull();
}

QString GetStoreLocationText() {
    const QString keyPath = GetStoreKeyPath();
    if (keyPath.isNull())
        return QStringLiteral("the process environment");
    const StoreLocation location = LocationOf(keyPath);
    // The presence of QUASMIR alone decides which file is named, matching the lookup order of
    // GetStoreVariable for that variable.
    const bool machineWide =
        !ReadRegistryValue(keyPath, QStringLiteral("QUASMIR"), TStoreRoot::LocalMachine).isNull();
    const QSettings settings(QSettings::NativeFormat,
                             ScopeOf(machineWide ? TStoreRoot::LocalMachine : TStoreRoot::CurrentUser),
                             location.organisation, location.application);
    return QStringLiteral("%1, group [%2]").arg(settings.fileName(), location.group);
}

QString ReadRegistryValue(const QString& keyPath, const QString& name, TStoreRoot root) {
    const QString path = keyPath.isNull() ? GetStoreKeyPath() : keyPath;
    if (path.isNull())
        return QString();
    const StoreLocation location = LocationOf(path);
    QSettings settings(QSettings::NativeFormat, ScopeOf(root), location.organisation, location.application);
    // Otherwise a read in user scope could return a machine-wide value, and the two roots could
    // not be told apart.
    settings.setFallbacksEnabled(false);
    const QVariant value = settings.value(SettingsKey(location, name));
    if (!value.isValid())
        return QString();
    const QString text = value.toString();
    if (text.size() > kMaxStoreValueLength) {
        std::fprintf(stderr, "The stored value of %s is longer than %d characters and is ignored.\n",
                     qPrintable(name), kMaxStoreValueLength);
        return QString();
    }
    return text;
}

QString ReadStoreValue(const QString& name, TStoreRoot root) {
    const QString keyPath = GetStoreKeyPath();
    if (keyPath.isNull())
        return EnvironmentValue(name);
    return ReadRegistryValue(keyPath, name, root);
}

bool WriteStoreValue(const QString& assignment, TStoreRoot root) {
    const QString keyPath = GetStoreKeyPath();
    if (keyPath.isNull())
        return PutEnvironment(assignment);
    const QString failure = TryWriteRegistryValue(keyPath, assignment, root);
    if (failure.isEmpty())
        return true;
    ReportWriteFailure(failure);
    return false;
}

// The first source with a non-null text wins: the environment in debug mode, then the machine-wide
// settings, then the user's. A machine-wide value that is empty but not null therefore still hides
// the user's.
QString GetStoreVariable(const QString& name) {
    if (!IsRegistryStore())
        return EnvironmentValue(name);
    if (DebugSwitchOn()) {
        const QString value = EnvironmentValue(name);
        if (!value.isNull())
            return value;
    }
    const QString machine = ReadStoreValue(name, TStoreRoot::LocalMachine);
    return machine.isNull() ? ReadStoreValue(name, TStoreRoot::CurrentUser) : machine;
}

// The user's store key is also the profile's: its sections stay, only the
// store's own values go.
bool DeleteRegistryTree(const QString& keyPath, TStoreRoot root) {
    const StoreLocation location = LocationOf(keyPath);
    QSettings settings(QSettings::NativeFormat, ScopeOf(root), location.organisation, location.application);
    settings.setFallbacksEnabled(false);
    settings.beginGroup(location.group);
    const bool sharesProfile = root == TStoreRoot::CurrentUser &&
                               IsProfileKey(location.organisation, location.application, location.group);
    // childKeys lists just the values directly in the group, which spares the profile's sections;
    // allKeys also takes in those of every subgroup.
    const QStringList doomed = sharesProfile ? settings.childKeys() : settings.allKeys();
    // This comes before the writability test, so removing a key that is not there succeeds even in
    // read-only settings.
    if (doomed.isEmpty())
        return true;
    if (!settings.isWritable())
        return false;
    for (const QString& key : doomed)
        settings.remove(key);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// An ordinary user may not write the machine-wide settings at all: that
// attempt is quiet, and only a failure of the user's settings too is reported.
bool SetStoreVariable(const QString& assignment, TStoreRoot root) {
    // Here root plays no part: the assignment changes the environment of this process and nothing
    // is stored.
    if (!IsRegistryStore() || DebugSwitchOn())
        return PutEnvironment(assignment);
    const QString keyPath = GetStoreKeyPath();
    // The failure text is dropped on purpose, and control falls through to the user's settings,
    // where WriteStoreValue does report.
    if (root == TStoreRoot::LocalMachine &&
        TryWriteRegistryValue(keyPath, assignment, TStoreRoot::LocalMachine).isEmpty())
        return true;
    return WriteStoreValue(assignment, TStoreRoot::CurrentUser);
}

QString GetQuasmirRootVariable() {
    return GetStoreVariable(QStringLiteral("QUASMIR"));
}

void SetQuasmirRootVariable(const QString& root, TStoreRoot scope) {
    SetStoreVariable(QStringLiteral("QUASMIR=") + root, scope);
}

// The root is the parent of the executable's "bin" folder (R/bin/halvaro or
// R/bin/<platform>/halvaro gives R/) when that holds data/ and lib/; else the
// nearest folder named "install" with data/ and lib/ beside the executable's
// folder or an ancestor (our build tree: <source>/build/bin/halvaro gives
// <source>/install/); else the "bin" parent as it is.
QString DetectInstallRootFrom(const QString& executablePath) {
    const QString directory = GetDirectoryPart(executablePath, QChar(), false);
    const QString binParent = BinParent(directory);
    if (!binParent.isEmpty() && HoldsInstallData(binParent))
        return binParent;
    const QString install = NearestInstallFolder(directory);
    return install.isEmpty() ? binParent : install;
}

QString DetectInstallRoot(const QString& executablePath) {
    const QString root = DetectInstallRootFrom(
        executablePath.isEmpty() ? QCoreApplication::applicationFilePath() : executablePath);
    if (!root.isEmpty())
        return root;
    TMessageReporter::Information(
        QStringLiteral("Error in trying to automatically determine the QUASMIR variable location.\n"
                       "Please select it by hand."));
    // The outcome is not needed: after Cancel the variable is read back unchanged, so a root
    // stored earlier still serves.
    BrowseForInstallRoot(GetQuasmirRootVariable());
    const QString chosen = GetQuasmirRootVariable();
    // Callers get an empty text rather than null when no root is known.
    return chosen.isNull() ? QStringLiteral("") : chosen;
}

bool BrowseForInstallRoot(const QString& current) {
    QString chosen;
    if (!ChooseFolder(QStringLiteral("Set QUASMIR variable"), current, chosen))
        return false;
    // "/opt/quasmir/" is stored as "/opt/quasmir", while a lone "/" is kept because chopping it
    // would leave nothing.
    if (chosen.size() > 1 && (chosen.endsWith(u'/') || chosen.endsWith(u'\\')))
        chosen.chop(1);
    // The root is stored before the handler runs, so a handler that reads the variable does so
    // after the write.
    SetQuasmirRootVariable(chosen);
    if (RootChangedHandler())
        RootChangedHandler()();
    return true;
}

void SetInstallRootChooser(TFolderChooser chooser) {
    Chooser() = std::move(chooser);
}

void SetInstallRootChangedHandler(std::function<void()> handler) {
    RootChangedHandler() = std::move(handler);
}
