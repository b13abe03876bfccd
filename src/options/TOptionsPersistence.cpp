/*
 * Moves the option groups between memory, a project file and the user settings. Loading a project
 * restores the working directory and the open documents before the groups, then prints what was
 * skipped. Saving one writes through a batch that is committed only after every write succeeded,
 * and puts the modified flags back otherwise. The user settings start with the session group,
 * which may autoload a project, and end by applying the technology again. Notes collected by the
 * profile store are shared state, so each load takes them at fixed points to report them under the
 * right heading.
 */
#include "app/gui_util/ReplaceFile.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/registry/AppProfile.h"
#include "options/ProfileStore.h"
#include "options/TAltPnrOptions.h"
#include "options/TDeviceOptions.h"
#include "options/TElabOptions.h"
#include "options/TFSMOptions.h"
#include "options/TFileOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TLatticePnrOptions.h"
#include "options/TModGenOptions.h"
#include "options/TOptionEnvironment.h"
#include "options/TOptions.h"
#include "options/TPreOptOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TReportAreaOptions.h"
#include "options/TReportOptions.h"
#include "options/TRuntimeOptions.h"
#include "options/TSchViewOpts.h"
#include "options/TSessionOptions.h"
#include "options/TWindowOptions.h"
#include "options/TXiPnrOptions.h"

#include <QFileInfo>
#include <utility>

namespace {

using GroupList = std::vector<TOptionBaseClass*>;

// Every section a project file written by this program holds.
const QStringList kProjectSections = {
    QStringLiteral("WindowState"),  QStringLiteral("System"),      QStringLiteral("Verilog"),
    QStringLiteral("VHDL"),         QStringLiteral("XNF"),         QStringLiteral("SDF"),
    QStringLiteral("EDIF"),         QStringLiteral("Verilog Out"), QStringLiteral("VHDL Out"),
    QStringLiteral("SDF Out"),      QStringLiteral("EDIF Out"),    QStringLiteral("Files"),
    QStringLiteral("File Options"), QStringLiteral("RunTime"),     QStringLiteral("FSM"),
    QStringLiteral("Report Opts"),  QStringLiteral("ReportArea"),  QStringLiteral("Modgen"),
    QStringLiteral("PreOpt"),       QStringLiteral("Xilinx PnR"),  QStringLiteral("Altera Pnr"),
    QStringLiteral("Quartus Pnr"),  QStringLiteral("Lattice Pnr"), QStringLiteral("Schematic Viewer"),
    QStringLiteral("Elab"),         QStringLiteral("Device"),      QStringLiteral("Global Constraints")};

} // namespace

void TOptions::SetCurrentProject(const QString& path) {
    m_session->m_currentProject = path;
}

QString TOptions::GetCurrentProject() const {
    return m_session->m_currentProject;
}

// Gives false, with nothing changed, when the path is not an existing file.
bool TOptions::LoadProject(const QString& projectPath) {
    if (!QFileInfo(projectPath).isFile())
        return false;
    // The working directory changes below; the file stays the same one.
    const QString path = QFileInfo(projectPath).absoluteFilePath();
    TProfileFileBatch batch(path);
    // Discards notes left from earlier work, so that the report at the end speaks only of this
    // file.
    profilestore::TakeNotes();
    m_session->RestoreWorkingDirectory(path);
    m_window->RestoreOpenDocuments(path);
    for (TOptionBaseClass* group :
         GroupList{m_fileOptions.get(), m_runtime.get(), m_fsm.get(), m_report.get(), m_reportArea.get(),
                   m_modGen.get(), m_preOpt.get(), m_device.get(), m_xiPnr.get(), m_altPnr.get(),
                   m_quartusPnr.get(), m_latticePnr.get(), m_elab.get(), m_globalCon.get()})
        group->Load(path);
    ReportSkippedEntries(path);
    // The groups' own Load results are not looked at: true means the file was there and was read,
    // not that each entry was accepted.
    return true;
}

void TOptions::ReportSkippedEntries(const QString& path) {
    TOptionEnvironment& environment = TOptionEnvironment::Current();
    // Names are compared without regard to case, so a section [device] passes as "Device". A new
    // group's section must be added to kProjectSections, or its own project files draw this
    // warning.
    for (const QString& section : profilestore::SectionNames(path))
        if (!kProjectSections.contains(section, Qt::CaseInsensitive))
            environment.PrintLine(
                QStringLiteral("Warning: Project file \"%1\": section [%2] is not used; it is kept "
                               "as it is.")
                    .arg(path, section));
    for (const QString& note : profilestore::TakeNotes())
        environment.PrintLine(QStringLiteral("Warning: Project file \"%1\": %2").arg(path, note));
}

bool TOptions::SaveProject() {
    return SaveProjectFile(GetCurrentProject());
}

bool TOptions::WriteProjectFile(const QString& file) {
    // Save returns nothing, so success is judged by the profile store's running count. If it
    // stands at 3 before and 4 after, this save failed; the 3 earlier failures do not count
    // against it. One failed write does not keep the later groups from being written.
    const int failures = profilestore::WriteFailures();
    m_window->Save(false, file);
    // Of the session group, only the working directory is written here; its Save is not called.
    m_session->StoreWorkingDirectory(file, false);
    for (TOptionBaseClass* group :
         GroupList{m_fileOptions.get(), m_runtime.get(), m_fsm.get(), m_report.get(), m_reportArea.get(),
                   m_modGen.get(), m_preOpt.get(), m_xiPnr.get(), m_altPnr.get(), m_quartusPnr.get(),
                   m_latticePnr.get(), m_schView.get(), m_elab.get(), m_device.get(), m_globalCon.get()})
        group->Save(false, file);
    return profilestore::WriteFailures() == failures;
}

bool TOptions::SaveProjectFile(const QString& path) {
    // Taken before anything is written, because saving can change the flags. Each option is paired
    // with its own flag, so a failed save restores the exact mix and not one value for all.
    std::vector<std::pair<TOptionBase*, bool>> flags;
    for (TOptionBase* option : AllOptions())
        flags.emplace_back(option, option->IsModified());
    TProfileFileBatch batch(path);
    // The order of the tests protects the old file: a batch that did not load is not written to,
    // and a failed write skips Commit.
    const bool saved = batch.IsLoaded() && WriteProjectFile(path) && batch.Commit();
    if (saved)
        return true;
    for (const auto& [option, modified] : flags)
        option->SetModified(modified);
    // The batch has no error text when the failure was only counted by the profile store, so a
    // general reason stands in.
    TMessageReporter::Error(QStringLiteral("Error: Could not save the project file \"%1\": %2")
                                .arg(path, batch.Error().isEmpty()
                                               ? QStringLiteral("a setting could not be written")
                                               : batch.Error()));
    return false;
}

bool TOptions::LoadUserSettings() {
    TProfileBatch batch;
    profilestore::TakeNotes();
    // The session group comes first because it decides about the autoloaded project. If it fails,
    // neither the project nor the other groups are read.
    bool loaded = m_session->LoadGlobal(QString());
    // Before the autoloaded project reports its own.
    ReportSettingsNotes();
    if (loaded) {
        m_session->AutoloadProject(*this);
        for (TOptionBaseClass* group : UserSettingsGroups())
            if (group != m_session.get() && !group->LoadGlobal(QString())) {
                // Groups later in the list stay unread. If m_device fails, for example, the four
                // place-and-route groups keep the values they have.
                loaded = false;
                break;
            }
    }
    ReportSettingsNotes();
    // Runs after a failed load too, so the groups that depend on the technology match whatever the
    // device group now holds.
    ReapplyTechnology();
    return loaded;
}

void TOptions::ReportSettingsNotes() {
    for (const QString& note : profilestore::TakeNotes())
        TOptionEnvironment::Current().PrintLine(QStringLiteral("Warning: User settings: %1").arg(note));
}

void TOptions::SaveUserSettings(bool reset) {
    // The settings are written when the batch ends, inside this.
    const TFileSizeSignalIgnored sizeLimit;
    // Declared after sizeLimit and therefore destroyed before it. With the two swapped, the final
    // write would happen once the guard is gone.
    TProfileBatch batch;
    // The window group is saved whatever IsSaveWin says. That switch governs only the session,
    // schematic viewer and device groups; the place-and-route groups are saved either way.
    m_window->Save(reset, QString());
    if (m_window->IsSaveWin())
        for (TOptionBaseClass* group : GroupList{m_session.get(), m_schView.get(), m_device.get()})
            group->SaveGlobal(reset, QString());
    for (TOptionBaseClass* group :
         GroupList{m_xiPnr.get(), m_altPnr.get(), m_quartusPnr.get(), m_latticePnr.get()})
        group->SaveGlobal(reset, QString());
}
