// The read script of the input files and the line of each group.

#include "flow/commands/TReadScript.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "options/option_fixture.h"

namespace {

class ReadScriptTest : public OptionTest {
protected:
    // Replaces the whole input list in m_options and builds into a new, empty list, so one fixture
    // can run several cases in turn without files or lines left over from the case before.
    QStringList Script(const QList<TInputFile>& files) {
        TFileLists& lists = m_options.GetFileOptions().GetFileLists();
        lists.m_inputFiles.GetArray() = files;
        QStringList out;
        TReadScript(m_options).Build(out);
        return out;
    }

    TOptions m_options;
};

// The library defaults to work, for which the expected lines carry no -work switch; a name such as
// lib1 or lib2 does appear in the script.
TInputFile ScriptInputFile(const char* path, const char* library = "work") {
    return TInputFile(QString::fromLatin1(path), 0, QString::fromLatin1(library));
}

} // namespace

TEST_F(ReadScriptTest, LinesPerLanguageLibraryAndFormat) {
    struct Case {
        const char* name;
        QList<TInputFile> files;
        QStringList script;
    };
    // In the first case b.vhd opens the lib1 group, a.vhd opens the work group and c.vhd joins
    // lib1 again, so two lines come out, lib1 first. The lines are compared as exact text, double
    // blanks included.
    const QList<Case> cases = {
        {"one group per library and format, in order of appearance",
         {ScriptInputFile("b.vhd", "lib1"), ScriptInputFile("a.vhd"), ScriptInputFile("c.vhd", "lib1")},
         {QStringLiteral("read  -work lib1 { b.vhd c.vhd }"), QStringLiteral("read  { a.vhd }")}},
        {"mixed languages: a line per file, then elaborate in the last other library",
         {ScriptInputFile("a.vhd"), ScriptInputFile("b.vhd"), ScriptInputFile("c.v", "lib2")},
         {QStringLiteral("read -dont_elaborate  { a.vhd }"),
          QStringLiteral("read -dont_elaborate  { b.vhd }"),
          QStringLiteral("read -dont_elaborate  -work lib2 { c.v }"),
          QStringLiteral("elaborate -work lib2")}},
        {"design files, then timing files, then one source per constraint file; no empty load_library "
         "while no technology is chosen",
         {ScriptInputFile("x.ctr"), ScriptInputFile("d.sdf"), ScriptInputFile("n.edf"),
          ScriptInputFile("y.ctr")},
         {QStringLiteral("read  { n.edf }"), QStringLiteral("read  { d.sdf }"),
          QStringLiteral("source  x.ctr"), QStringLiteral("source  y.ctr")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Script(c.files), c.script);
    }
}

TEST_F(ReadScriptTest, APathWithABlankAndABracketIsOneWord) {
    const QStringList script = Script({ScriptInputFile("my dir/a[1].v")});
    ASSERT_EQ(script.size(), 1);
    // Replaces Tcl's own read command with a procedure that returns the number of words it was
    // given, so the script line can be run without reading a file. Tcl passes a braced group as
    // one word and does not run brackets inside it as a command.
    Eval(QStringLiteral("proc read {args} { return [llength $args] }"));
    EXPECT_EQ(Eval(script.first()), QStringLiteral("1")) << script.first().toStdString();
}
