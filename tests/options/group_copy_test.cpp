// Built-in defaults, copies and assignments of every option group, read
// through the groups' entries: what each option holds after construction and
// how an assignment takes it from another group (through the value's setter,
// which marks only a changed value, or whole, flags included).

#include "option_fixture.h"
#include "options/TAltPnrOptions.h"
#include "options/TDeviceOptions.h"
#include "options/TElabOptions.h"
#include "options/TFSMOptions.h"
#include "options/TFileOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TLatticePnrOptions.h"
#include "options/TModGenOptions.h"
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

#include <QFile>
#include <functional>
#include <memory>

namespace {

// One line per entry: section, key, scope, engine variable, text, whether a
// default is recorded.
QStringList Describe(const TOptionBaseClass& group) {
    QStringList lines;
    // The first arg call fills %1 and %2, the scope takes %3, and the last call fills %4 to %6 in
    // one pass, so a percent sign in an option's text is not taken for another place marker.
    for (const TOptionDef& entry : *group.GetEntries())
        lines << QStringLiteral("[%1] %2 (%3) %4 = %5%6")
                     .arg(group.GetSection(), entry.key)
                     .arg(entry.scope)
                     .arg(entry.option->GetName(), entry.option->GetText(),
                          entry.option->HasDefault() ? QString() : QStringLiteral(" (no default)"));
    return lines;
}

// A group class under test: makes a fresh group, copies one and assigns one.
struct GroupKind {
    // The section name is what the group must report itself, and it also labels failures in the
    // loops over all groups.
    const char* section;
    std::function<std::unique_ptr<TOptionBaseClass>()> make;
    std::function<std::unique_ptr<TOptionBaseClass>(const TOptionBaseClass&)> copy;
    std::function<void(TOptionBaseClass&, const TOptionBaseClass&)> assign;
    // Keys whose option an assignment takes whole (flags included); the
    // others go through their setter.
    QStringList wholeKeys;
};

template <typename Group> std::unique_ptr<TOptionBaseClass> Make() {
    // Groups that cannot be built without arguments get a null pointer. With if constexpr only the
    // fitting branch is instantiated, so a class needs just one of the two constructor forms.
    if constexpr (std::is_default_constructible_v<Group>)
        return std::make_unique<Group>();
    else
        return std::make_unique<Group>(nullptr);
}

template <typename Group> GroupKind Kind(const char* section, const QStringList& wholeKeys) {
    return {section, &Make<Group>,
            [](const TOptionBaseClass& other) {
                // The copy has to name the concrete class, since the base reference alone does not
                // tell which copy constructor to run. The cast is unchecked: a kind may only be
                // handed groups that the same kind made.
                return std::make_unique<Group>(static_cast<const Group&>(other));
            },
            [](TOptionBaseClass& target, const TOptionBaseClass& source) {
                // Casting both sides selects the concrete class's own assignment operator. Through
                // the base references the derived rules under test would be bypassed.
                static_cast<Group&>(target) = static_cast<const Group&>(source);
            },
            wholeKeys};
}

const QStringList kPnrRunSwitches = {"Run DesignDirect", "Run DesignDirect GUI"};

// Builds the table anew at each call. The keys of each row must stand in the order in which the
// group registers its entries, because the assignment test compares them as an ordered list; a new
// option that is taken whole needs its key at the matching place.
std::vector<GroupKind> AllGroups() {
    QStringList viewerKeys;
    const TSchViewOpts viewer;
    for (const TOptionDef& entry : *viewer.GetEntries())
        if (entry.key != QLatin1String("Logfile"))
            viewerKeys << entry.key;
    // The keys taken whole are derived from the entries here: for this group they are those with
    // project scope (0), for the viewer above all but the log file.
    QStringList xilinxKeys;
    const TXiPnrOptions xilinx;
    for (const TOptionDef& entry : *xilinx.GetEntries())
        if (entry.scope == 0)
            xilinxKeys << entry.key;
    return {
        Kind<TWindowOptions>("WindowState", {"SaveWin"}),
        Kind<TSessionOptions>("System", {"WizardMode", "AdvancedFlow", "ExtendedHelpText", "Autoload Stats",
                                         "Sounds", "Autoload Project", "ShowTipODay", "CurrTipODay",
                                         "Library Browser", "Flow Tabs"}),
        Kind<TGlobalConOptions>("Global Constraints", {"Which Group"}),
        Kind<TRuntimeOptions>("RunTime", {}),
        Kind<TFSMOptions>("FSM", {}),
        Kind<TReportOptions>("Report Opts", {}),
        Kind<TReportAreaOptions>("ReportArea", {}),
        Kind<TModGenOptions>("Modgen", {"Clock Enable", "Counters", "Decoders", "Modgen On", "RAM", "ROM"}),
        Kind<TPreOptOptions>(
            "PreOpt", {"ShareCommon", "RemoveUnused", "Extract", "WideOpt", "SingleLevel", "Boundary"}),
        Kind<TDeviceOptions>("Device", {}),
        Kind<TFileOptions>("File Options", {}),
        Kind<TFileLists>("Files",
                         {"Run Elaborate", "Run PreOpt", "InputFormat", "OutputFormat", "WriteCnstrntFile",
                          "PreProcess", "WriteTopOnly", "WriteModules", "Downto"}),
        Kind<TVerilogOptions>("Verilog", {"Full Case", "Parallel Case"}),
        Kind<TVHDLOptions>("VHDL", {"VHDL Style"}),
        Kind<TEDIFOptions>("EDIF", {}),
        Kind<TSDFOptions>("SDF", {"SDF Hierarchy"}),
        Kind<TXNFOptions>("XNF", {"Preserve Dangle", "Preserve GSR", "Preserve GTS", "Preserve Pin Loc"}),
        Kind<TXiPnrOptions>("Xilinx PnR", xilinxKeys),
        Kind<TAltPnrOptions>("Altera Pnr",
                             {"Fast IO", "Implement EAB", "Input to Output Delay", "Overright ACF",
                              "Register Packing", "Run Max", "Run Max GUI", "Run SetupHold", "Setup Max",
                              "Timing Analysis", "Backannotated Simulation", "Simulation Output Format"}),
        Kind<TQuartusPnrOptions>("Quartus Pnr", {"Run Quartus", "Run Quartus GUI", "Backannotated Simulation",
                                                 "Simulation Output Format", "Compile Design"}),
        Kind<TLatticePnrOptions>("Lattice Pnr", kPnrRunSwitches),
        Kind<TSchViewOpts>("Schematic Viewer", viewerKeys),
        Kind<TElabOptions>("Elab", {"TopOnly"}),
    };
}

class GroupCopyTest : public OptionTest {
protected:
    // Place and route groups derive their paths from such variables when they are constructed, so
    // a tool installed on the test machine would change the defaults. They are removed before a
    // test makes its first group.
    void SetUp() override {
        OptionTest::SetUp();
        for (const char* variable : {"XILINX", "MAX2_HOME", "QUARTUS_ROOTDIR", "DDIRECT"})
            qunsetenv(variable);
    }
};

// Compares the descriptions of all groups, in table order, with a stored text of one line per
// entry. A new option, a changed default or a reordered group therefore needs the same change in
// that text.
TEST_F(GroupCopyTest, BuiltInDefaultsOfEveryGroup) {
    QStringList lines;
    for (const GroupKind& kind : AllGroups())
        lines << Describe(*kind.make());
    QFile golden(QStringLiteral(HALVARO_TEST_DATA_DIR "/fixtures/group_defaults.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    // Empty parts are skipped so that the line break at the end of the file does not count as one
    // more expected line.
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), expected.size());
    // The shorter length bounds the loop, so a missing or extra line shows up in the size check
    // without reading past either list. One inserted line shifts all that follow, so the first
    // mismatch is the one to look at.
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines[i], expected[i]);
}

// Setting defaults can mark options as modified, so each constructor has to finish with its flags
// cleared. A flag left over here would also spoil the assignment test below, which reads flags to
// tell the two ways of copying apart.
TEST_F(GroupCopyTest, FreshGroupsAreClean) {
    for (const GroupKind& kind : AllGroups()) {
        SCOPED_TRACE(kind.section);
        const std::unique_ptr<TOptionBaseClass> group = kind.make();
        EXPECT_EQ(group->GetSection(), QString::fromLatin1(kind.section));
        EXPECT_FALSE(group->IsModified());
    }
}

// Every option of the source marked modified with its built-in value: a
// whole copy carries the flag over, a setter sees an equal value and leaves
// the target's flag alone.
TEST_F(GroupCopyTest, AssignmentTakesEachOptionByItsGroupsRule) {
    for (const GroupKind& kind : AllGroups()) {
        SCOPED_TRACE(kind.section);
        const std::unique_ptr<TOptionBaseClass> source = kind.make();
        source->SetModified(true);
        const std::unique_ptr<TOptionBaseClass> target = kind.make();
        kind.assign(*target, *source);
        // Collects the flagged keys in registration order. The target began without flags, so a
        // flag found now came over with the assignment: for "XNF" that gives its four Preserve
        // keys, for "RunTime" an empty list.
        QStringList whole;
        for (const TOptionDef& entry : *target->GetEntries())
            if (entry.option->IsModified())
                whole << entry.key;
        EXPECT_EQ(whole, kind.wholeKeys);
    }
}

// Leaves out scope, variable name and flags, so that two groups compare equal when their values
// agree.
QStringList Texts(const TOptionBaseClass& group) {
    QStringList texts;
    for (const TOptionDef& entry : *group.GetEntries())
        texts << entry.key + QStringLiteral(" = ") + entry.option->GetText();
    return texts;
}

// A copy and an assignment of a changed source hold the source's values; a
// copy raises no flag (the file lists' copy keeps the flags it copied whole:
// their owner clears them).
TEST_F(GroupCopyTest, CopiesAndAssignmentsCarryTheValues) {
    for (const GroupKind& kind : AllGroups()) {
        SCOPED_TRACE(kind.section);
        const std::unique_ptr<TOptionBaseClass> source = kind.make();
        // Moves options off their defaults without knowing their types: "TRUE" becomes "FALSE",
        // anything else is given "1". What an option makes of "1" does not matter, since the copy
        // is compared with the text the source then reports.
        for (const TOptionDef& entry : *source->GetEntries())
            entry.option->SetText(entry.option->GetText() == QLatin1String("TRUE") ? QStringLiteral("FALSE")
                                                                                   : QStringLiteral("1"));
        const std::unique_ptr<TOptionBaseClass> copy = kind.copy(*source);
        EXPECT_EQ(Texts(*copy), Texts(*source));
        EXPECT_EQ(copy->IsModified(), kind.section == QLatin1String("Files"));
        // The target starts from the defaults, so equal texts after the assignment mean that the
        // changed values were taken over.
        const std::unique_ptr<TOptionBaseClass> target = kind.make();
        kind.assign(*target, *source);
        EXPECT_EQ(Texts(*target), Texts(*source));
    }
}

} // namespace
