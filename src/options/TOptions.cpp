/*
 * Holds one object of each option group, turning a request on the whole set into a loop over
 * groups and a request for one setting into a call on the group that has it. Several bulk
 * operations spell out their own list because order and membership differ between them, so a new
 * group must be added to each list it belongs in. The groups also depend on each other:
 * SetTechnology renews the output name, and FollowOutputFile then carries that name and the design
 * format on to the constraint and place-and-route groups.
 */
#include "options/TOptions.h"

#include "options/TAltPnrOptions.h"
#include "options/TDeviceOptions.h"
#include "options/TElabOptions.h"
#include "options/TFSMOptions.h"
#include "options/TFileOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TLatticePnrOptions.h"
#include "options/TModGenOptions.h"
#include "options/TOptionEnvironment.h"
#include "options/TPreOptOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TReportAreaOptions.h"
#include "options/TReportOptions.h"
#include "options/TRuntimeOptions.h"
#include "options/TSchViewOpts.h"
#include "options/TSessionOptions.h"
#include "options/TWindowOptions.h"
#include "options/TXiPnrOptions.h"

namespace {

using GroupList = std::vector<TOptionBaseClass*>;

} // namespace

TOptions::TOptions() {
    m_window = std::make_unique<TWindowOptions>();
    m_session = std::make_unique<TSessionOptions>();
    m_globalCon = std::make_unique<TGlobalConOptions>();
    m_runtime = std::make_unique<TRuntimeOptions>();
    m_fsm = std::make_unique<TFSMOptions>();
    m_report = std::make_unique<TReportOptions>();
    m_reportArea = std::make_unique<TReportAreaOptions>();
    m_modGen = std::make_unique<TModGenOptions>();
    m_preOpt = std::make_unique<TPreOptOptions>();
    m_device = std::make_unique<TDeviceOptions>();
    // The file group receives a pointer to an object still under construction. m_xiPnr and the
    // groups created below it are null at this point, so nothing run from this constructor may
    // reach FollowOutputFile, which dereferences them.
    m_fileOptions = std::make_unique<TFileOptions>(this);
    m_xiPnr = std::make_unique<TXiPnrOptions>();
    m_altPnr = std::make_unique<TAltPnrOptions>();
    m_quartusPnr = std::make_unique<TQuartusPnrOptions>();
    m_latticePnr = std::make_unique<TLatticePnrOptions>();
    m_schView = std::make_unique<TSchViewOpts>();
    m_elab = std::make_unique<TElabOptions>();
    // SetDefaults is virtual, but during construction this class's version runs, not an override
    // in a derived class. It needs every group in place, so it follows the last make_unique.
    SetDefaults(false);
    // Built-in defaults can go through an option's setter, which raises the flag of a changed
    // value. Clearing the flags has to come after the defaults, or a new object could report
    // itself as modified.
    SetModified(false);
}

// Clones each group, so edits to the copy leave the source alone. A settings page can work on such
// a copy and hand single groups back through the Set...Options methods. Every member has to be
// filled here, since the other methods use the pointers without a null test.
TOptions::TOptions(const TOptions& other) {
    m_window = std::make_unique<TWindowOptions>(*other.m_window);
    m_session = std::make_unique<TSessionOptions>(*other.m_session);
    m_runtime = std::make_unique<TRuntimeOptions>(*other.m_runtime);
    m_device = std::make_unique<TDeviceOptions>(*other.m_device);
    m_fileOptions = std::make_unique<TFileOptions>(*other.m_fileOptions);
    // The file lists refer back to the TOptions that holds them. Setting the owner here ties the
    // cloned lists to the new object instead of leaving them with whatever owner the copy gave
    // them.
    m_fileOptions->GetFileLists().SetOwner(this);
    m_fsm = std::make_unique<TFSMOptions>(*other.m_fsm);
    m_report = std::make_unique<TReportOptions>(*other.m_report);
    m_reportArea = std::make_unique<TReportAreaOptions>(*other.m_reportArea);
    m_modGen = std::make_unique<TModGenOptions>(*other.m_modGen);
    m_preOpt = std::make_unique<TPreOptOptions>(*other.m_preOpt);
    m_xiPnr = std::make_unique<TXiPnrOptions>(*other.m_xiPnr);
    m_altPnr = std::make_unique<TAltPnrOptions>(*other.m_altPnr);
    m_quartusPnr = std::make_unique<TQuartusPnrOptions>(*other.m_quartusPnr);
    m_latticePnr = std::make_unique<TLatticePnrOptions>(*other.m_latticePnr);
    m_schView = std::make_unique<TSchViewOpts>(*other.m_schView);
    m_elab = std::make_unique<TElabOptions>(*other.m_elab);
    m_globalCon = std::make_unique<TGlobalConOptions>(*other.m_globalCon);
    // A copy starts out unmodified even if its source has unsaved changes, so IsModified on it
    // tells of later edits. The assignment operator has no such step: there the flags end up as
    // each group's own assignment leaves them.
    SetModified(false);
}

// Replaces the contents of the groups and not the group objects, so references obtained earlier
// from the Get...Options accessors stay valid.
TOptions& TOptions::operator=(const TOptions& other) {
    if (this == &other)
        return *this;
    *m_window = *other.m_window;
    *m_session = *other.m_session;
    *m_runtime = *other.m_runtime;
    *m_device = *other.m_device;
    *m_fileOptions = *other.m_fileOptions;
    // Repeated here for the same reason as in the copy constructor: the lists must keep naming the
    // object on the left of the assignment.
    m_fileOptions->GetFileLists().SetOwner(this);
    *m_fsm = *other.m_fsm;
    *m_report = *other.m_report;
    *m_reportArea = *other.m_reportArea;
    *m_modGen = *other.m_modGen;
    *m_preOpt = *other.m_preOpt;
    *m_xiPnr = *other.m_xiPnr;
    *m_altPnr = *other.m_altPnr;
    *m_quartusPnr = *other.m_quartusPnr;
    *m_latticePnr = *other.m_latticePnr;
    *m_schView = *other.m_schView;
    *m_elab = *other.m_elab;
    *m_globalCon = *other.m_globalCon;
    return *this;
}

// Defined here and not in the header because unique_ptr needs the complete group types to delete
// them, and the header only forward declares those.
TOptions::~TOptions() = default;

// The order matters to LoadUserSettings, which handles the session group apart from the others and
// stops at the first group that fails to load. The pointers are borrowed and stay owned by this
// object.
std::vector<TOptionBaseClass*> TOptions::UserSettingsGroups() const {
    return {m_session.get(), m_window.get(), m_schView.get(),    m_device.get(),
            m_xiPnr.get(),   m_altPnr.get(), m_quartusPnr.get(), m_latticePnr.get()};
}

std::vector<TOptionBaseClass*> TOptions::Groups() const {
    return {m_device.get(),  m_xiPnr.get(),   m_altPnr.get(),     m_quartusPnr.get(),  m_latticePnr.get(),
            m_report.get(),  m_schView.get(), m_reportArea.get(), m_elab.get(),        m_window.get(),
            m_runtime.get(), m_session.get(), m_globalCon.get(),  m_fileOptions.get(), m_fsm.get(),
            m_modGen.get(),  m_preOpt.get()};
}

// Each group appends its options to the same vector, including those it never registered. The
// pointers lead into the groups and are good only while those exist; SaveProjectFile uses them to
// remember and restore flags.
std::vector<TOptionBase*> TOptions::AllOptions() {
    std::vector<TOptionBase*> options;
    for (TOptionBaseClass* group : Groups())
        group->CollectOptions(options);
    return options;
}

// Goes through sixteen groups; m_globalCon is not in the list, so its values stay as they are. The
// flag is handed to each group unchanged.
void TOptions::SetDefaults(bool flag) {
    for (TOptionBaseClass* group : GroupList{
             m_window.get(), m_session.get(), m_runtime.get(), m_fileOptions.get(), m_fsm.get(),
             m_report.get(), m_reportArea.get(), m_modGen.get(), m_preOpt.get(), m_device.get(), m_elab.get(),
             m_xiPnr.get(), m_altPnr.get(), m_quartusPnr.get(), m_latticePnr.get(), m_schView.get()})
        group->SetDefaults(flag);
}

void TOptions::SetModified(bool flag) {
    for (TOptionBaseClass* group :
         GroupList{m_window.get(), m_session.get(), m_fileOptions.get(), m_runtime.get(), m_fsm.get(),
                   m_report.get(), m_reportArea.get(), m_modGen.get(), m_preOpt.get(), m_xiPnr.get(),
                   m_altPnr.get(), m_quartusPnr.get(), m_latticePnr.get(), m_schView.get(), m_elab.get(),
                   m_device.get(), m_globalCon.get()})
        group->SetModified(flag);
}

// Stops at the first modified group. m_schView is not asked, so a change in that group alone gives
// false here, although SetModified does reach it.
bool TOptions::IsModified() const {
    for (TOptionBaseClass* group :
         GroupList{m_window.get(), m_session.get(), m_fileOptions.get(), m_runtime.get(), m_fsm.get(),
                   m_report.get(), m_reportArea.get(), m_modGen.get(), m_preOpt.get(), m_device.get(),
                   m_xiPnr.get(), m_altPnr.get(), m_quartusPnr.get(), m_latticePnr.get(), m_elab.get(),
                   m_globalCon.get()})
        if (group->IsModified())
            return true;
    return false;
}

// True when at least one group returned true; m_schView is not read back.
bool TOptions::ReadFromEngine() {
    bool result = false;
    // The group's call stands to the left of the || on purpose. Written the other way round, a
    // first group returning true would short-circuit the expression and the remaining groups would
    // not be read from the engine.
    for (TOptionBaseClass* group :
         GroupList{m_window.get(), m_session.get(), m_fileOptions.get(), m_runtime.get(), m_fsm.get(),
                   m_report.get(), m_reportArea.get(), m_modGen.get(), m_preOpt.get(), m_device.get(),
                   m_xiPnr.get(), m_altPnr.get(), m_quartusPnr.get(), m_latticePnr.get(), m_elab.get(),
                   m_globalCon.get()})
        result = group->ReadFromEngine() || result;
    return result;
}

// Pushes the groups in member order, device first. The bool that each group returns is dropped, so
// a caller learns nothing here about a group that failed.
void TOptions::ApplyToEngine(bool force) {
    for (TOptionBaseClass* group : Groups())
        group->ApplyToEngine(force);
}

void TOptions::GetUserSettingsCommands(QStringList& out) {
    for (TOptionBaseClass* group : UserSettingsGroups())
        group->GetCommands(out, false);
}

void TOptions::CommitDefaults() {
    for (TOptionBaseClass* group : Groups())
        group->CommitDefaults();
}

bool TOptions::GetWizardMode() const {
    return m_session->m_wizardMode.GetBool();
}

bool TOptions::GetAdvancedFlow() {
    return m_session->GetAdvancedFlow(true);
}

void TOptions::SetAdvancedFlow(bool value) {
    m_session->SetAdvancedFlow(value);
}

bool TOptions::GetShowTipOfDay() {
    return m_session->GetShowTipOfDay();
}

int TOptions::GetCurrentTipOfDay() {
    return m_session->GetCurrentTipOfDay();
}

void TOptions::SetShowTipOfDay(bool value) {
    m_session->SetShowTipOfDay(value);
}

void TOptions::SetCurrentTipOfDay(int value) {
    m_session->SetCurrentTipOfDay(value);
}

bool TOptions::GetExtendedHelpText() const {
    return m_session->m_extendedHelpText.GetBool();
}

void TOptions::SetExtendedHelpText(bool value) {
    m_session->SetExtendedHelpText(value);
}

bool TOptions::GetFlowTabs() const {
    return m_session->m_flowTabs.GetBool();
}

void TOptions::SetFlowTabs(bool value) {
    m_session->SetFlowTabs(value);
}

// Needs both the session setting and a device that is not an ASIC: with the setting on and an ASIC
// selected, the answer is false.
bool TOptions::ShouldAutoloadStats() const {
    return m_session->m_autoloadStats.GetBool() && !m_device->IsAsic();
}

void TOptions::SetEngineGlobalsModified(bool flag) {
    SetAllEngineGlobalsModified(flag);
}

QString TOptions::GetManufacturer() const {
    return m_device->GetManufacturer();
}

QString TOptions::GetFamily() const {
    return m_device->GetFamily();
}

// The first two steps run before m_device takes the new pair, so code they reach that asks
// GetManufacturer or GetFamily gets what the device group held on entry. A group whose settings
// depend on the technology must be added to the calls at the end.
void TOptions::SetTechnology(const QString& manufacturer, const QString& family) {
    UpdateOutputFileName();
    TOptionEnvironment::Current().RebuildFlowTabs();
    m_device->SetTechnology(manufacturer, family);
    m_runtime->SetTechnology(manufacturer, family);
    m_fsm->SetTechnology(manufacturer, family);
    m_fileOptions->SetTechnology(manufacturer, family);
}

// Runs the whole chain again with the current pair. Both getters return strings by value, so the
// arguments are temporaries that stay intact while m_device is being set from them.
void TOptions::ReapplyTechnology() {
    SetTechnology(GetManufacturer(), GetFamily());
}

// The device group resolves the key first; if it finds nothing, the other groups are left
// untouched.
bool TOptions::SetTechnologyFromLibrary(const QString& key, int mapChoice) {
    if (!m_device->SetTechnologyFromLibrary(key, mapChoice))
        return false;
    // The pair is read back from the device group, so the output name, the flow tabs and the
    // runtime, FSM and file groups follow the technology just found.
    SetTechnology(GetManufacturer(), GetFamily());
    return true;
}

QString TOptions::GetOutputFile() const {
    return m_fileOptions->GetOutputFile();
}

void TOptions::SetOutputFile(const QString& path, bool quiet) {
    m_fileOptions->GetFileLists().SetOutputFile(path, quiet);
}

QString TOptions::GetOutputFileWithExtension(const QString& extension) const {
    return m_fileOptions->GetFileLists().GetOutputFileWithExtension(extension);
}

void TOptions::UpdateOutputFileName() {
    m_fileOptions->GetFileLists().UpdateOutputFileName();
    FollowOutputFile();
}

void TOptions::SetOutputFileFromBase(const QString& base, bool force) {
    m_fileOptions->GetFileLists().SetOutputFileFromBase(base, force);
    FollowOutputFile();
}

// Reads the output file and the design format as they are now, so it has to run after the file
// lists have been updated. The format is fetched once, which gives the four place-and-route groups
// the same value.
void TOptions::FollowOutputFile() {
    m_globalCon->UpdateConstraintFile(GetOutputFile());
    const int format = m_fileOptions->GetFileLists().GetDesignFileFormat();
    m_xiPnr->SetSimulationFormatFromDesign(format);
    m_altPnr->SetSimulationFormatFromDesign(format);
    m_quartusPnr->SetSimulationFormatFromDesign(format);
    m_latticePnr->SetSimulationFormatFromDesign(format);
}

bool TOptions::AddInputFile(const QString& path, const QString& library, bool warn) {
    return m_fileOptions->GetFileLists().AddInputFile(path, library, warn);
}

void TOptions::BrowseInputFiles() {
    m_fileOptions->GetFileLists().BrowseInputFiles();
}

bool TOptions::PrepareSkedraRun() {
    return m_fileOptions->GetFileLists().PrepareSkedraRun();
}

bool TOptions::IsMixedLanguage() const {
    return m_fileOptions->GetFileLists().IsMixedLanguage();
}

bool TOptions::IsNetlistWithTiming() const {
    return m_fileOptions->GetFileLists().IsNetlistWithTiming();
}

bool TOptions::IsDesignFileHdlOrNetlist() const {
    return m_fileOptions->GetFileLists().IsDesignFileHdlOrNetlist();
}

// Wants at least one input file, a manufacturer and an output file. The family is not tested, so a
// manufacturer with an empty family still counts as ready.
bool TOptions::IsReadyToRun() const {
    return !m_fileOptions->GetFileLists().GetInputFiles().isEmpty() && !GetManufacturer().isEmpty() &&
           !GetOutputFile().isEmpty();
}

int TOptions::GetRunIntegratedPnr() const {
    return m_runtime->GetRunIntegratedPnr();
}

int TOptions::GetRunSkedra() const {
    return m_runtime->GetRunSkedra();
}

void TOptions::SetOptimizeMode(int mode) {
    m_runtime->SetOptimizeMode(mode);
}

int TOptions::GetOptimizeMode() const {
    return m_runtime->GetOptimizeMode();
}

QString TOptions::GetOptimizeSummary() const {
    return m_runtime->GetSummaryText();
}

// Copies into the existing group, so the caller keeps its edited object and may discard it
// afterwards. The six setters below work alike, and none of them calls ApplyToEngine.
void TOptions::SetSchViewOpts(const TSchViewOpts& group) {
    *m_schView = group;
}

void TOptions::SetWindowOptions(const TWindowOptions& group) {
    *m_window = group;
}

void TOptions::SetSessionOptions(const TSessionOptions& group) {
    *m_session = group;
}

void TOptions::SetXiPnrOptions(const TXiPnrOptions& group) {
    *m_xiPnr = group;
}

void TOptions::SetAltPnrOptions(const TAltPnrOptions& group) {
    *m_altPnr = group;
}

void TOptions::SetQuartusPnrOptions(const TQuartusPnrOptions& group) {
    *m_quartusPnr = group;
}

void TOptions::SetLatticePnrOptions(const TLatticePnrOptions& group) {
    *m_latticePnr = group;
}

// Adds one list element, not one per argument. With the parts "A", "B" and "C" it is "do_ip A B C
// " with the trailing space; if the middle part is empty, two spaces stand in a row. The result is
// always true.
bool TOptions::BuildDoIpCommand(QStringList& list) const {
    list.append(QStringLiteral("do_ip ") + m_device->BuildTargetArgs() + QLatin1Char(' ') +
                m_runtime->BuildOptimizeArgs() + QLatin1Char(' ') + m_fileOptions->BuildOutputArgs() +
                QLatin1Char(' '));
    return true;
}
