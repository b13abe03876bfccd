/*
 * Checks how language files become editor configurations and go back to disk, how the shared
 * manager hands those configurations out, and which lexer each one gets. Reading starts from
 * defaults and adds what the file holds; writing can take an existing file as its base and keep
 * that file's other lines. The manager holds one configuration per name, reads a user's copy
 * before the shipped file, and writes changes to the copy. A lexer built into QScintilla is used
 * when it can express the whole configuration, and the program's own lexer otherwise.
 */
#include "app/gui_util/TPrivateProfile.h"
#include "app/gui_util/TRecordingMessageReporter.h"
#include "app/textviews/LanguageFile.h"
#include "app/textviews/LanguageLexers.h"
#include "app/textviews/TLanguageManager.h"
#include "app/textviews/TSECEdit.h"
#include "app/textviews/TSECEditLangConfig.h"
#include "app/textviews/TSECEditLexer.h"
#include "text_test_support.h"

#include <QDir>
#include <QPalette>
#include <Qsci/qscilexertcl.h>
#include <Qsci/qscilexerverilog.h>
#include <Qsci/qscilexervhdl.h>

namespace {

const QString kFixtures = QStringLiteral(HALVARO_TEST_DATA_DIR "/textviews/fixtures/languages");
const QString kShipped = QStringLiteral(HALVARO_INSTALL_ROOT "/data");

TEST(LanguageFile, EdgeCasesOfTheFormat) {
    TSECEditLangConfig config(QStringLiteral("Edge"));
    ASSERT_TRUE(ReadLanguageFile(kFixtures + "/edge.ini", config));

    const TColorGroup* red = config.GetGroup("Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->foreground, QColor(255, 0, 0));
    EXPECT_FALSE(red->foregroundAutomatic) << "a Foreground without ForeColorAutomatic is not automatic";
    EXPECT_EQ(red->displayName, "Red") << "no DisplayName: the section's name";
    EXPECT_TRUE(red->configurable);
    EXPECT_TRUE(red->backgroundAutomatic);
    EXPECT_EQ(red->background, QColor(Qt::white)) << "no Background: white and automatic";
    const TColorGroup* plain = config.GetGroup("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->displayName, "Plain text");
    EXPECT_FALSE(plain->configurable);
    EXPECT_EQ(plain->background, QColor(10, 20, 30));
    // A background given in the file can still be automatic: the colour is stored, but the flag
    // stays set. The foreground of Red above behaves the other way round.
    EXPECT_TRUE(plain->backgroundAutomatic);
    EXPECT_TRUE(plain->foregroundAutomatic);
    QStringList names;
    for (const TColorGroup& group : config.GetGroups())
        names << group.name;
    // The four standard groups come first and the file's groups follow in order, which puts Red at
    // index 4.
    EXPECT_EQ(names, QStringList({"Text", "Text Selection", "Number", "Operator", "Red", "Plain"}))
        << "the standard groups stay; an empty group entry is skipped";

    ASSERT_EQ(config.GetTags().size(), 1) << "\"--\" replaces \"-\"; a tag without begin text is left out";
    EXPECT_EQ(config.GetTags()[0].beginTag, "--");
    EXPECT_EQ(config.GetTags()[0].colorGroup, "Text") << "an undefined group gives Text";

    EXPECT_EQ(config.GetKeywords(), (QList<QPair<QString, QString>>{{"begin", "Red"}, {"end", "Red"}}))
        << "undefined groups, lines without '=' and empty keywords are ignored";
    EXPECT_EQ(config.font.faceName, "Courier") << "a missing key keeps the default";
    // The file's 12 differs from the default of 10, so this shows that the key was read while the
    // missing face name kept its default.
    EXPECT_EQ(config.font.pointSize, 12);
    EXPECT_TRUE(config.IsInClass('q', TSECEditLangConfig::KeywordStart));
    EXPECT_FALSE(config.IsInClass('q', TSECEditLangConfig::Delimiters));
    EXPECT_FALSE(config.IsInClass(65535, TSECEditLangConfig::KeywordStart)) << "no code above 65534";
    EXPECT_EQ(config.options.tabSize, 4);
    EXPECT_TRUE(config.options.matchCase);
}

TEST(LanguageFile, AMissingFileLeavesTheDefaults) {
    TSECEditLangConfig config(QStringLiteral("None"));
    // A value that is not the default is set first, to show that even a failed read resets the
    // configuration instead of leaving it as it was.
    config.font.pointSize = 30;
    EXPECT_FALSE(ReadLanguageFile(kFixtures + "/missing.ini", config));
    EXPECT_EQ(config.font.faceName, "Courier");
    EXPECT_EQ(config.font.pointSize, 10);
    EXPECT_EQ(config.GetGroups().size(), 4);
    EXPECT_EQ(config.GetGroups()[1].foreground, QColor(Qt::white)) << "Text Selection swaps Text's colours";
}

// Counts what the file holds, to check that reading took all of it.
struct FileCounts {
    int groups = 0;
    int tags = 0;
    int keywords = 0;
};
// Reads the counts straight from the profile, without the language reader, so that an entry the
// reader drops shows up as a difference.
FileCounts CountEntries(const QString& path) {
    TPrivateProfile profile;
    profile.Load(path);
    FileCounts counts;
    QString value;
    profile.Lookup("ColorGroups", "NumGroups", value);
    counts.groups = value.toInt();
    profile.Lookup("Parser", "NumTags", value);
    counts.tags = value.toInt();
    counts.keywords = static_cast<int>(profile.SectionLines("Keywords").size());
    return counts;
}

TEST(LanguageFile, ShippedFilesLoadWholeAndSurviveAWriteReadRoundTrip) {
    const QString scratch = text_test::ScratchDir("roundtrip");
    for (const char* file :
         {"default.ini", "edif.ini", "xnf.ini", "vhdl.ini", "verilog.ini", "report.ini", "tcl.ini"}) {
        SCOPED_TRACE(file);
        const QString path = kShipped + u'/' + QLatin1String(file);
        TSECEditLangConfig config{QLatin1String(file)};
        ASSERT_TRUE(ReadLanguageFile(path, config));
        const FileCounts counts = CountEntries(path);
        // This compares accepted keywords with the raw lines of the section, so it also fails if a
        // shipped file holds a line the reader ignores.
        EXPECT_EQ(config.GetKeywords().size(), counts.keywords);
        EXPECT_EQ(config.GetTags().size(), counts.tags);
        int listed = 0;
        for (const TColorGroup& group : config.GetGroups())
            listed += group.name == "Text" || group.name == "Text Selection" || group.name == "Number" ||
                              group.name == "Operator"
                          ? 0
                          : 1;
        // The standard groups exist whether or not the file lists them. A file with 13 groups
        // including the standard four gives 9 + 4 = 13, and a file with none gives 0 + 4, which
        // the maximum turns into a match.
        EXPECT_EQ(listed + 4, std::max(counts.groups, 4)) << "every listed group was read";

        const QString copy = scratch + u'/' + QLatin1String(file);
        QString error;
        // The second argument is the file whose other lines are kept. Left empty, the copy is
        // written from the configuration alone, so nothing missed by the writer can slip through
        // from the original.
        ASSERT_TRUE(WriteLanguageFile(copy, QString(), config, error)) << error.toStdString();
        TSECEditLangConfig again{QLatin1String(file)};
        ASSERT_TRUE(ReadLanguageFile(copy, again));
        EXPECT_TRUE(again.SameContent(config)) << "write then read gives the same configuration";
        const QByteArray written = text_test::ReadFile(copy);
        // The copy now serves as its own base, and the bytes must come out the same, with no line
        // added twice or moved.
        ASSERT_TRUE(WriteLanguageFile(copy, copy, again, error));
        EXPECT_EQ(text_test::ReadFile(copy), written) << "writing into its own file changes nothing";
    }
}

TEST(LanguageFile, WritingKeepsTheFilesOtherLinesAndWritesTheSameForms) {
    const QString path = text_test::ScratchDir("forms") + "/edge.ini";
    TSECEditLangConfig config(QStringLiteral("Edge"));
    ASSERT_TRUE(ReadLanguageFile(kFixtures + "/edge.ini", config));
    // Index 4 is Red, the first group after the four standard ones.
    config.Groups()[4].foreground = QColor(1, 2, 3);
    QString error;
    ASSERT_TRUE(WriteLanguageFile(path, kFixtures + "/edge.ini", config, error));
    const QString text = QString::fromUtf8(text_test::ReadFile(path));
    EXPECT_TRUE(text.startsWith("; Edge cases of the language file format.\r\n")) << "comments stay";
    // Lines are written with CR LF endings, so the expected texts spell them out.
    EXPECT_TRUE(text.contains("[Red]\r\nForeground=1,2,3\r\nDisplayName=Red\r\n"));
    EXPECT_TRUE(text.contains("[Keywords]\r\nbegin=Red\r\nend=Red\r\n"));
    EXPECT_TRUE(text.contains("[Editor]\r\nTabSize=4\r\nAutoIndent=0\r\nShowWhitespace=0\r\n"));
}

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override { text_test::UseShippedLanguages(); }
    // The manager is a single instance shared by the tests. The user's folder has to be removed
    // before the reload, because otherwise ReloadAll would read the changed copies again and carry
    // them into the next test.
    void TearDown() override {
        QDir(GetUserDataFolder()).removeRecursively();
        TLanguageManager::Instance().ReloadAll();
    }
    TRecordingMessageReporter reporter;
};

TEST_F(LanguageManagerTest, OneSharedConfigurationPerName) {
    TSECEdit first;
    TSECEdit second;
    ASSERT_TRUE(first.SetLanguage("VHDL Files"));
    ASSERT_TRUE(second.SetLanguage("VHDL Files"));
    // These compare pointers and not contents: both models hold the same object, so an option
    // changed through one is seen by the other.
    EXPECT_EQ(first.GetLanguageConfig(), second.GetLanguageConfig());
    EXPECT_EQ(first.GetLanguageConfig(), GetLanguageConfig("VHDL Files"));
    EXPECT_FALSE(first.SetLanguage("COBOL Files")) << "a name never registered";
    EXPECT_EQ(first.GetLanguageName(), "VHDL Files") << "the model keeps its configuration";
    EXPECT_EQ(TLanguageManager::Instance().GetNames().size(), 7);
}

TEST_F(LanguageManagerTest, AChangeGoesToTheUsersCopyWhichIsReadFirst) {
    TLanguageManager& manager = TLanguageManager::Instance();
    TSECEditLangConfig* config = manager.GetConfig("Verilog Files");
    ASSERT_NE(config, nullptr);
    const QByteArray shipped = text_test::ReadFile(kShipped + "/verilog.ini");
    config->options.tabSize = 7;
    ASSERT_TRUE(manager.WriteConfig("Verilog Files"));
    EXPECT_EQ(manager.GetReadPath("Verilog Files"), GetUserDataFolder() + "/verilog.ini");
    EXPECT_TRUE(GetUserDataFolder().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_EQ(text_test::ReadFile(kShipped + "/verilog.ini"), shipped) << "the install's file stays";
    // This change is made in memory and not written, so the reload must discard it and bring back
    // the 7. The pointer stays usable because ReloadAll refills the existing object.
    config->options.tabSize = 2;
    manager.ReloadAll();
    EXPECT_EQ(config->options.tabSize, 7) << "the user's copy is read";
    EXPECT_TRUE(reporter.Texts().isEmpty());
}

TEST_F(LanguageManagerTest, AFailedWriteIsReportedAndTheChangeStaysForTheSession) {
    TLanguageManager& manager = TLanguageManager::Instance();
    TSECEditLangConfig* config = manager.GetConfig("TCL Files");
    ASSERT_NE(config, nullptr);
    // A file where the folder of the copies should be.
    QDir().mkpath(QFileInfo(GetUserDataFolder()).absolutePath());
    // A plain file with the folder's name prevents the folder from being created, which makes the
    // write fail. Its parent has to exist first, or this file could not be written either.
    text_test::WriteFile(GetUserDataFolder(), "in the way");
    config->options.tabSize = 3;
    EXPECT_FALSE(manager.WriteConfig("TCL Files"));
    EXPECT_EQ(reporter.Texts(),
              QStringList({"Error: Problems writing file: " + GetUserDataFolder() + "/tcl.ini"}));
    EXPECT_EQ(manager.GetConfig("TCL Files")->options.tabSize, 3);
    // The blocking entry is a file, and the recursive folder removal in TearDown would not delete
    // it.
    QFile::remove(GetUserDataFolder());
}

TEST_F(LanguageManagerTest, BuiltInLexersCarryTheShippedHdlFilesAndOurOwnTheRest) {
    const QPalette palette;
    // The lexer is returned in an owning pointer, so in the checks below the raw pointer is valid
    // just until the end of its expression.
    const auto lexer = [&palette](const char* name) {
        return CreateLanguageLexer(*GetLanguageConfig(QLatin1String(name)), palette, nullptr);
    };
    EXPECT_NE(dynamic_cast<QsciLexerVHDL*>(lexer("VHDL Files").get()), nullptr);
    EXPECT_NE(dynamic_cast<QsciLexerVerilog*>(lexer("Verilog Files").get()), nullptr);
    EXPECT_NE(dynamic_cast<QsciLexerTCL*>(lexer("TCL Files").get()), nullptr);
    for (const char* name : {"Default", "Report Files", "EDIF Files", "XNF Files"})
        EXPECT_NE(dynamic_cast<TSECEditLexer*>(lexer(name).get()), nullptr) << name;

    // The built-in lexer takes the file's keywords, lower case for VHDL.
    const auto vhdl = lexer("VHDL Files");
    // Splitting at the blanks compares whole words, so a longer keyword that merely contains this
    // one does not count.
    EXPECT_TRUE(QByteArray(vhdl->keywords(1)).split(' ').contains("entity"));
    EXPECT_TRUE(QByteArray(vhdl->keywords(6)).split(' ').contains("std_logic_vector"));
    EXPECT_EQ(vhdl->color(QsciLexerVHDL::Comment), QColor(0, 128, 0));

    // A region the built-in lexer does not know sends the file to our own.
    TSECEditLangConfig changed(QStringLiteral("VHDL Files"));
    // Works on a copy, because the configuration from the manager is shared and a change to it
    // would reach the other tests.
    changed.CopyContentFrom(*GetLanguageConfig("VHDL Files"));
    // Shows that the unchanged copy still fits the built-in lexer, so the added tag alone is what
    // makes the next check fail to fit.
    ASSERT_TRUE(CanCarry(changed, *FindBuiltinLexerInfo("VHDL Files")));
    changed.AddTag({QStringLiteral("Comment"), QStringLiteral("%%"), QString(), QChar(), false});
    EXPECT_FALSE(CanCarry(changed, *FindBuiltinLexerInfo("VHDL Files")));
    EXPECT_NE(dynamic_cast<TSECEditLexer*>(CreateLanguageLexer(changed, palette, nullptr).get()), nullptr);
    TSECEditLangConfig keywords(QStringLiteral("Verilog Files"));
    keywords.CopyContentFrom(*GetLanguageConfig("Verilog Files"));
    // The built-in lexer colours keywords by set, and none of its sets maps to the Number group,
    // so one such keyword is enough to rule it out.
    keywords.AddKeyword(QStringLiteral("wire"), QStringLiteral("Number"));
    EXPECT_FALSE(CanCarry(keywords, *FindBuiltinLexerInfo("Verilog Files"))) << "no keyword set for Number";
}

} // namespace
