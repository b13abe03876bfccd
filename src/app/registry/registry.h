#pragma once

#include <QString>
#include <functional>

// The store of named variables such as the install root QUASMIR: settings
// under the key base\product\version that the engine names through its
// globals registry_base_name, registry_product_name and registry_version
// (native settings; organisation base, application product, group version),
// or the process environment when any of them is "environment". Machine-wide
// (system scope) values win over the user's. QUASMIR_DEBUG starting with "1"
// makes reads look in the environment first and writes go there only.

enum class TStoreRoot { LocalMachine, CurrentUser };

// The longest value the store reads; a longer one counts as missing.
inline constexpr int kMaxStoreValueLength = 198;

// base\product\version, or a null text in environment mode.
QString GetStoreKeyPath();
bool IsRegistryStore();
// Where the install root is kept, for the user to find it: the settings file
// and its group ("/etc/xdg/Dravenor/Halvaro.conf, group [1.0]"), the
// machine-wide file when the value is there, else the user's; "the process
// environment" in environment mode.
QString GetStoreLocationText();
// The value name under keyPath (null: the store key); null when missing.
QString ReadRegistryValue(const QString& keyPath, const QString& name, TStoreRoot root);
QString ReadStoreValue(const QString& name, TStoreRoot root);
// assignment is NAME=value; without "=" nothing is written and the answer is
// true. False, after a message titled "GetLastError", when the write fails.
bool WriteStoreValue(const QString& assignment, TStoreRoot root);
QString GetStoreVariable(const QString& name);
// Removes the key keyPath (base\product\version...) with everything below
// it; a key that is not there counts as removed. The user's key that is also
// the profile's loses only its own values, never the profile's sections.
// False when the settings cannot be written.
bool DeleteRegistryTree(const QString& keyPath, TStoreRoot root);
// The user's settings by default. Machine-wide (only -reginit asks for it,
// since every user and every checkout on the machine then takes the value)
// first, quietly; the user's when that fails (an ordinary user may not write
// machine-wide). Reported only when the user's write fails too.
bool SetStoreVariable(const QString& assignment, TStoreRoot root = TStoreRoot::CurrentUser);
QString GetQuasmirRootVariable();
void SetQuasmirRootVariable(const QString& root, TStoreRoot scope = TStoreRoot::CurrentUser);

// The install root derived from the running executable, else asked for
// (message, then the folder chooser); empty when still unknown. Stores
// nothing itself unless the user picks a folder. An empty executablePath
// means the running executable.
QString DetectInstallRoot(const QString& executablePath = QString());
// The derivation alone, for an executable path; empty when it finds none.
QString DetectInstallRootFrom(const QString& executablePath);
// The folder chooser titled "Set QUASMIR variable", starting at current; on
// OK stores the folder (without a trailing separator), tells the
// install-root handler and answers true.
bool BrowseForInstallRoot(const QString& current);

// Asks for a folder: (title, start folder, chosen folder out) -> OK.
using TFolderChooser = std::function<bool(const QString&, const QString&, QString&)>;
// Replaces the folder chooser (a null one restores the file dialog).
void SetInstallRootChooser(TFolderChooser chooser);
// Called after the user picked a new install root (the HDL templates reload
// themselves from it).
void SetInstallRootChangedHandler(std::function<void()> handler);
