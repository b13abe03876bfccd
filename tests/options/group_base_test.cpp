/*
 * Exercises the base class's scope rules, command building and empty cases through a two-option
 * group. The user-wide option is written to the user settings and to a project file, while the
 * project option reaches only the file, and loading follows the same split. Command lists are
 * built by comparing each option with the engine's variable, so applying a group once leaves
 * nothing further to send.
 */
#include "app/registry/AppProfile.h"
#include "option_fixture.h"
#include "options/TIntOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

namespace {

// One user-wide and one project option, both engine variables.
class TwoScopeGroup : public TOptionBaseClass {
public:
    // The base constructor runs before m_user and m_project exist, so registration waits for this
    // body. The flags are cleared last because assigning a different value marks an option
    // modified.
    TwoScopeGroup() : TOptionBaseClass(QStringLiteral("Two")) {
        RegisterOptions();
        SetDefaults(false);
        SetModified(false);
    }
    void RegisterOptions() override {
        // The last argument is the scope: 1 is kept in the user settings as well, 0 in a project
        // file only.
        AddOption(&m_user, QStringLiteral("User"), 1);
        AddOption(&m_project, QStringLiteral("Project"), 0);
    }
    void SetDefaults(bool) override {
        m_user = "u";
        m_project = 7;
    }

    TStringOption m_user{QStringLiteral("comm_socket")};
    TIntOption m_project{QStringLiteral("auto_dissolve_limit")};
};

class GroupBaseTest : public OptionTest {};

TEST_F(GroupBaseTest, ScopesChooseTheStore) {
    const QString file = Scratch(QStringLiteral("two.hvp"));
    TwoScopeGroup group;
    // An empty file name selects the user settings.
    group.Save(false, QString());
    EXPECT_EQ(GetProfileString(QStringLiteral("Two"), QStringLiteral("User")), QStringLiteral("u"));
    EXPECT_TRUE(GetProfileString(QStringLiteral("Two"), QStringLiteral("Project")).isNull());
    group.Save(false, file);
    EXPECT_EQ(ReadProfileText(QStringLiteral("Two"), QStringLiteral("User"), QString(), file),
              QStringLiteral("u"));
    EXPECT_EQ(ReadProfileText(QStringLiteral("Two"), QStringLiteral("Project"), QString(), file),
              QStringLiteral("0x00000007"));

    WriteProfileString(QStringLiteral("Two"), QStringLiteral("User"), QStringLiteral("from settings"));
    WriteProfileString(QStringLiteral("Two"), QStringLiteral("Project"), QStringLiteral("0x00000009"));
    TwoScopeGroup fromSettings;
    EXPECT_TRUE(fromSettings.Load(QString()));
    EXPECT_EQ(fromSettings.m_user.GetValue(), QStringLiteral("from settings"));
    EXPECT_EQ(fromSettings.m_project.GetValue(), 7) << "project options never come from the settings";

    TwoScopeGroup fromFile;
    // Both values are moved off what the file holds, so the load has to bring back "u" and 7 and
    // also clear the flags.
    fromFile.m_user = "changed";
    fromFile.m_project = 1;
    EXPECT_TRUE(fromFile.IsModified());
    EXPECT_TRUE(fromFile.Load(file));
    EXPECT_EQ(fromFile.m_user.GetValue(), QStringLiteral("u"));
    EXPECT_EQ(fromFile.m_project.GetValue(), 7);
    EXPECT_FALSE(fromFile.IsModified());
}

TEST_F(GroupBaseTest, CommandsKeepOrderAndLeaveOutEqualValues) {
    TwoScopeGroup group;
    QStringList commands;
    ASSERT_TRUE(group.GetCommands(commands, false));
    EXPECT_EQ(commands, (QStringList{QStringLiteral("set comm_socket u"),
                                     QStringLiteral("set auto_dissolve_limit 7")}));
    group.ApplyToEngine(false);
    commands.clear();
    // An empty list is still a success here: the group has entries, but the engine already holds
    // "u" and 7. The group without entries below returns false instead.
    ASSERT_TRUE(group.GetCommands(commands, false));
    EXPECT_TRUE(commands.isEmpty());
    m_environment->Clear();
    group.ApplyToEngine(false);
    EXPECT_TRUE(m_environment->Texts().isEmpty());
}

TEST_F(GroupBaseTest, GroupWithoutEntriesOrSection) {
    class Empty : public TOptionBaseClass {
    public:
        Empty() : TOptionBaseClass(QString()) {}
        void RegisterOptions() override {}
        void SetDefaults(bool) override {}
    } empty;
    QStringList commands;
    EXPECT_FALSE(empty.GetCommands(commands, true));
    EXPECT_FALSE(empty.Load(Scratch(QStringLiteral("none.hvp"))));
    EXPECT_FALSE(empty.IsModified());
    EXPECT_TRUE(empty.ApplyToEngine(true));
}

} // namespace
