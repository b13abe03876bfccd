/*
 * Checks the path from a requested library name to a .sym file that can be opened: finding the
 * file, comparing its age with its source, converting when needed and reporting in the transcript.
 * The tests run on real files in a temporary folder that holds an install root, a working folder
 * and a cache. The environment, the current folder and the EDIF converter are process-wide, so the
 * fixture sets them up before a test and puts them back afterwards. File ages are set explicitly,
 * since the choice between converting and reusing rests on them.
 */
#include "SymlibTestSupport.h"
#include "common/qt_printers.h"
#include "schematic/symlib/SymbolLibraries.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using std::chrono::seconds;

// One symbol, so a file converted from this text starts with "symlib 1.0 noname 1 ".
const QByteArray kSource = "LIBRARY(t) {\n"
                           "    SYMBOL(AND2) {\n"
                           "        LINE(0, 0, 2, 0)\n"
                           "        LINE(2, 0, 2, 2)\n"
                           "        PIN(A, 0, 1, LEFT)\n"
                           "    }\n"
                           "}\n";
// The symbol count is 0 here, which tells an untouched old file from one freshly converted from
// kSource.
const QByteArray kOldSym = "symlib 1.0 noname 0 16 17\n";

// Install root, working folder and cache in one temporary folder; the
// working folder is the current one while a test runs.
class PrepareSymbolLibraryTest : public ::testing::Test {
protected:
    // The folders must exist before setCurrent() can enter the working folder, and bare names are
    // looked up relative to it.
    void SetUp() override {
        ASSERT_TRUE(temporary_.isValid());
        base_ = temporary_.path();
        environment_.root = base_ + QStringLiteral("/root");
        environment_.cache = base_ + QStringLiteral("/cache");
        ASSERT_TRUE(QDir().mkpath(Installed()));
        ASSERT_TRUE(QDir().mkpath(Work()));
        previousEnvironment_ = SymbolLibraryEnvironment::Install(&environment_);
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Work()));
    }
    void TearDown() override {
        // The current folder is left before the members are destroyed, because QTemporaryDir then
        // deletes the tree it lies in.
        QDir::setCurrent(previousFolder_);
        SymbolLibraryEnvironment::Install(previousEnvironment_);
        // A test may have installed a converter that refers to its own local variables; it must
        // not outlive that test.
        SetEdifSymbolConverter(nullptr);
    }
    QString Installed() const { return environment_.root + QStringLiteral("/data/symlibs"); }
    QString Work() const { return base_ + QStringLiteral("/work"); }

    // Prepares the name; the answer, the prepared name and the transcript.
    struct Prepared {
        bool ok;
        // The name after the call, which PrepareSymbolLibrary rewrites in place.
        QString lib;
        QStringList lines;
    };
    Prepared Prepare(const QString& name) {
        // Clearing first makes the returned lines those of this call alone, so a test can prepare
        // several times and compare each answer by itself.
        transcript_.Clear();
        QString lib = name;
        const bool ok = PrepareSymbolLibrary(lib);
        return {ok, lib, transcript_.Lines()};
    }

    QTemporaryDir temporary_;
    QString base_;
    TestSymbolLibraryEnvironment environment_;
    TranscriptCapture transcript_;

private:
    // Kept so that TearDown can restore what was active before the test.
    const SymbolLibraryEnvironment* previousEnvironment_ = nullptr;
    QString previousFolder_;
};

// One row of the table below: the files to lay out, the name to ask for and what must come back.
// ok and lib are separate because a missing library is reported with a warning and still counts as
// success.
struct Case {
    const char* title;
    // Files in the working folder ("w/") or the install root ("r/"), with
    // their age in seconds.
    std::vector<std::pair<const char*, int>> files;
    const char* requested;
    bool ok;
    const char* lib; // "r/" stands for the install root's folder
    std::vector<const char*> lines;
    bool converted; // lib holds a converted library afterwards
};

TEST_F(PrepareSymbolLibraryTest, FindsComparesAndConvertsAsTheNameAndTheFilesSay) {
    // The ages decide most rows. In "older .sym" the source has age 0 and the .sym 100, so it is
    // converted; with the ages swapped the .sym is used silently. In the last row the shipped .sym
    // (50) is newer than its shipped source (100), yet the source in the working folder comes
    // first and is converted beside itself. An .sg name, in either case, stands for a source of
    // another type, and .slib is taken before .edis.
    const std::vector<Case> cases = {
        {"older .sym",
         {{"w/lib.slib", 0}, {"w/lib.sym", 100}},
         "lib.slib",
         true,
         "./lib.sym",
         {"Info: Symbol library \"./lib.sym\" is older then source symbol library \"./lib.slib\", conversion "
          "is "
          "necessary.",
          "Info: Attempting to convert symbol library ./lib.slib, to ./lib.sym.",
          "Info: Symbol library ./lib.slib successfully converted."},
         true},
        {"no .sym",
         {{"w/lib.slib", 0}},
         "lib.slib",
         true,
         "./lib.sym",
         {"Info: Attempting to convert symbol library ./lib.slib, to ./lib.sym.",
          "Info: Symbol library ./lib.slib successfully converted."},
         true},
        {"newer .sym beside its source",
         {{"w/lib.slib", 100}, {"w/lib.sym", 0}},
         "lib.slib",
         true,
         "./lib.sym",
         {},
         false},
        {".sym only", {{"w/lib.sym", 0}}, "lib.sym", true, "./lib.sym", {}, false},
        {"nothing", {}, "lib.sym", true, "", {"Warning: Symbol library lib.sym does not exist"}, false},
        {".edis",
         {{"w/lib.edis", 0}},
         "lib.edis",
         false,
         "./lib.sym",
         {"Info: Attempting to convert symbol library ./lib.edis, to ./lib.sym.",
          "Error: Error converting symbol library ./lib.edis, please contact tech support"},
         false},
        {"unknown type",
         {{"w/lib.txt", 0}},
         "lib.txt",
         true,
         "./lib.sym",
         {"Warning: Unrecognized symbol library type: lib.txt"},
         false},
        {"bare name in ./ first",
         {{"w/lib.sym", 0}, {"r/lib.sym", 0}},
         "lib.sym",
         true,
         "./lib.sym",
         {},
         false},
        {"bare name then the install root", {{"r/lib.sym", 0}}, "lib.sym", true, "r/lib.sym", {}, false},
        {"sg finds the slib source",
         {{"w/lib.slib", 0}, {"w/lib.edis", 0}},
         "lib.SG",
         true,
         "./lib.sym",
         {"Info: Attempting to convert symbol library ./lib.slib, to ./lib.sym.",
          "Info: Symbol library ./lib.slib successfully converted."},
         true},
        {"sg finds nothing",
         {},
         "lib.sg",
         true,
         "lib.sym",
         {"Warning: Symbol library lib.sg does not exist"},
         false},
        {"upper-case extension",
         {{"w/lib.SLIB", 0}},
         "lib.SLIB",
         true,
         "./lib.sym",
         {"Info: Attempting to convert symbol library ./lib.SLIB, to ./lib.sym.",
          "Info: Symbol library ./lib.SLIB successfully converted."},
         true},
        {"a source only in the install root",
         {{"r/lib.slib", 0}},
         "lib.slib",
         true,
         "r/lib.sym",
         {"Info: Attempting to convert symbol library r/lib.slib, to r/lib.sym.",
          "Info: Symbol library r/lib.slib successfully converted."},
         true},
        {"a designer's copy beside the shipped .sym",
         {{"w/lib.slib", 0}, {"r/lib.slib", 100}, {"r/lib.sym", 50}},
         "lib.slib",
         true,
         "./lib.sym",
         {"Info: Attempting to convert symbol library ./lib.slib, to ./lib.sym.",
          "Info: Symbol library ./lib.slib successfully converted."},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Rows share file names, so both folders are emptied; a leftover lib.sym would change the
        // outcome of the next row.
        QDir(Work()).removeRecursively();
        QDir(environment_.root).removeRecursively();
        QDir().mkpath(Work());
        QDir().mkpath(Installed());
        // The folder that was current has just been deleted, and the new one of the same name has
        // to be entered again.
        ASSERT_TRUE(QDir::setCurrent(Work()));
        // Turns the short prefixes into real folders, in file names and in transcript lines alike.
        // Names starting with "./" contain neither prefix and stay relative, as the code under
        // test reports them.
        const auto expand = [&](QString text) {
            return text.replace(QStringLiteral("r/"), Installed() + u'/')
                .replace(QStringLiteral("w/"), Work() + u'/');
        };
        for (const auto& [name, age] : c.files) {
            const QString file = QString::fromUtf8(name);
            // The age is subtracted from the present, so a larger number means an older file. A
            // .sym gets the text with no symbols, and the other types get the source text whatever
            // their extension.
            WriteFile(expand(file), file.endsWith(QLatin1String(".sym")) ? kOldSym : kSource, -seconds(age));
        }
        const QString shipped = Installed() + QStringLiteral("/lib.sym");
        // Read before the call, so that a change to the shipped file shows up afterwards.
        const QByteArray shippedBefore = ReadFile(shipped);

        const Prepared prepared = Prepare(QString::fromUtf8(c.requested));
        QStringList expected;
        for (const char* line : c.lines)
            expected << expand(QString::fromUtf8(line));
        EXPECT_EQ(prepared.ok, c.ok);
        EXPECT_EQ(prepared.lib, expand(QString::fromUtf8(c.lib)));
        EXPECT_EQ(prepared.lines, expected);
        // The old text has the count 0, so a count of 1 proves that the file was really written by
        // this conversion.
        if (c.converted) {
            EXPECT_TRUE(ReadFile(prepared.lib).startsWith("symlib 1.0 noname 1 "))
                << ReadFile(prepared.lib).data();
        }
        // When the answer is the shipped path itself, the conversion may have rewritten it; in the
        // other rows it must be left alone.
        if (prepared.lib != shipped) {
            EXPECT_EQ(ReadFile(shipped), shippedBefore);
        }
        // A conversion must not leave a file of this name behind in the working folder.
        EXPECT_FALSE(QFileInfo::exists(Work() + QStringLiteral("/output.sym")));
    }
}

// No name is not an error: the call succeeds, leaves the name empty and reports nothing.
TEST_F(PrepareSymbolLibraryTest, AnEmptyNameIsNoLibrary) {
    const Prepared prepared = Prepare(QString());
    EXPECT_TRUE(prepared.ok);
    EXPECT_TRUE(prepared.lib.isEmpty());
    EXPECT_TRUE(prepared.lines.isEmpty());
}

TEST_F(PrepareSymbolLibraryTest, ANameWithAFolderIsUsedAsItIs) {
    EXPECT_EQ(ResolveSymbolLibrary(QStringLiteral("sub/none.sym")), QStringLiteral("sub/none.sym"));
    // A backslash counts as a folder separator too, so this name is not searched for in the
    // install root.
    EXPECT_EQ(LocateSymbolLibrary(QStringLiteral("a\\b.sym")), QStringLiteral("a\\b.sym"));
    const QString located = Installed() + QStringLiteral("/b.sym");
    // No b.sym exists here: for a bare name the install root path is returned without the file
    // being there.
    EXPECT_EQ(LocateSymbolLibrary(QStringLiteral("b.sym")), located);
    // A root that ends in a slash must give the same path, without a doubled separator.
    environment_.root += u'/';
    EXPECT_EQ(LocateSymbolLibrary(QStringLiteral("b.sym")), located);
}

TEST_F(PrepareSymbolLibraryTest, ABrokenSourceBesideAStaleOutputIsAnErrorAndRenamesNothing) {
    WriteFile(Work() + QStringLiteral("/lib.slib"),
              "LIBRARY(t) {\n    SYMBOL(A) {\n        LINE(0, 0, 1, 0)\n    }\n    5\n}\n");
    WriteFile(Work() + QStringLiteral("/output.sym"), "symlib 1.0 noname 0 16 17\n", -seconds(10));

    const Prepared prepared = Prepare(QStringLiteral("lib.slib"));
    EXPECT_FALSE(prepared.ok);
    EXPECT_EQ(prepared.lines,
              (QStringList{
                  "Info: Attempting to convert symbol library ./lib.slib, to ./lib.sym.",
                  "\"./lib.slib\", line 5: Warning: syntax error",
                  "Error: Error converting symbol library ./lib.slib, please contact tech support",
              }));
    EXPECT_FALSE(QFileInfo::exists(Work() + QStringLiteral("/lib.sym")));
    // The older file keeps its content, so it was neither overwritten nor renamed.
    EXPECT_EQ(ReadFile(Work() + QStringLiteral("/output.sym")), QByteArray("symlib 1.0 noname 0 16 17\n"));
    // Hidden files are listed as well, so temporary files left by the failed conversion would be
    // noticed.
    EXPECT_EQ(QDir(Work()).entryList(QDir::Files | QDir::Hidden), (QStringList{"lib.slib", "output.sym"}));
}

TEST_F(PrepareSymbolLibraryTest, NumberedDiagnosticsNameTheSourceAndTheLine) {
    WriteFile(Work() + QStringLiteral("/lib.slib"), "v = nothing + 1\n" + kSource);
    const Prepared prepared = Prepare(QStringLiteral("lib.slib"));
    EXPECT_TRUE(prepared.ok);
    EXPECT_EQ(prepared.lines, (QStringList{
                                  "Info: Attempting to convert symbol library ./lib.slib, to ./lib.sym.",
                                  "\"./lib.slib\", line 1: Warning: no variable nothing",
                                  "Info: Symbol library ./lib.slib successfully converted.",
                              }));
}

TEST_F(PrepareSymbolLibraryTest, AReadOnlyRootIsConvertedIntoTheCacheOnce) {
    const QString source = Installed() + QStringLiteral("/ro.slib");
    const QString shipped = Installed() + QStringLiteral("/ro.sym");
    WriteFile(source, kSource);
    // The shipped .sym is older than its source, so a conversion is due, but its folder refuses
    // the result.
    WriteFile(shipped, kOldSym, -seconds(100));
    environment_.writable = [&](const QString& folder) { return folder != Installed(); };

    const Prepared first = Prepare(QStringLiteral("ro.slib"));
    ASSERT_TRUE(first.ok);
    // Only the start and the end of the cache path are fixed here; the part between them is left
    // open.
    EXPECT_TRUE(first.lib.startsWith(environment_.cache + QStringLiteral("/symlibs/")))
        << first.lib.toStdString();
    EXPECT_TRUE(first.lib.endsWith(QStringLiteral("/ro.sym")));
    EXPECT_EQ(
        first.lines,
        (QStringList{
            QStringLiteral("Info: Symbol library \"%1\" is older then source symbol library \"%2\", "
                           "conversion is necessary.")
                .arg(shipped, source),
            QStringLiteral("Info: Attempting to convert symbol library %1, to %2.").arg(source, first.lib),
            QStringLiteral("Info: Symbol library %1 successfully converted.").arg(source)}));
    EXPECT_TRUE(ReadFile(first.lib).startsWith("symlib 1.0 noname 1 "));
    // The stale shipped file stays as it was, since the result went to the cache.
    EXPECT_EQ(ReadFile(shipped), kOldSym);

    // The shipped .sym is still stale, so the silence shows that the cached file is compared with
    // the source and reused.
    const Prepared second = Prepare(QStringLiteral("ro.slib"));
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.lib, first.lib);
    EXPECT_TRUE(second.lines.isEmpty()) << second.lines.join(u'\n').toStdString();

    // An edited source is converted again.
    WriteFile(source, kSource, seconds(100));
    // The source now carries a time 100 seconds ahead, newer than the cached file. It is converted
    // again to the same path, with three transcript lines as in the first call.
    const Prepared third = Prepare(QStringLiteral("ro.slib"));
    EXPECT_EQ(third.lib, first.lib);
    EXPECT_EQ(third.lines.size(), 3);
}

TEST_F(PrepareSymbolLibraryTest, AnUpToDateLibraryInAReadOnlyRootIsUsedAsItIs) {
    WriteFile(Installed() + QStringLiteral("/ro.slib"), kSource, -seconds(100));
    WriteFile(Installed() + QStringLiteral("/ro.sym"), kOldSym);
    // No folder can be written at all, which does not matter as long as nothing has to be
    // converted: the answer is the shipped path and not one in the cache.
    environment_.writable = [](const QString&) { return false; };
    const Prepared prepared = Prepare(QStringLiteral("ro.slib"));
    EXPECT_TRUE(prepared.ok);
    EXPECT_EQ(prepared.lib, Installed() + QStringLiteral("/ro.sym"));
    EXPECT_TRUE(prepared.lines.isEmpty());
}

TEST_F(PrepareSymbolLibraryTest, TheWorkingFolderStaysDuringAConversion) {
    WriteFile(Work() + QStringLiteral("/sub/lib.slib"), kSource);
    // With a scale of 20 the first line of kSource, from 0 0 to 2 0, becomes "path 0 0 40 0", as 2
    // * 20 = 40. That text in the result proves that the settings in sub/ were read although the
    // current folder is its parent.
    WriteFile(Work() + QStringLiteral("/sub/slibconv.conf"), "scale 20\n");
    const Prepared prepared = Prepare(QStringLiteral("sub/lib.slib"));
    EXPECT_TRUE(prepared.ok);
    EXPECT_EQ(prepared.lib, QStringLiteral("sub/lib.sym"));
    EXPECT_TRUE(ReadFile(Work() + QStringLiteral("/sub/lib.sym")).contains("path 0 0 40 0"))
        << "the slibconv.conf beside the .sym applies";
    EXPECT_EQ(QDir::currentPath(), Work());
    // filter() keeps the entries that contain the working folder's path, so equal sizes mean that
    // no recorded entry lacks it.
    EXPECT_EQ(environment_.workingFolders.filter(Work()).size(), environment_.workingFolders.size());
    // Without an entry the comparison above would hold trivially, as 0 equals 0.
    EXPECT_FALSE(environment_.workingFolders.isEmpty());
}

TEST_F(PrepareSymbolLibraryTest, APathOfThreeHundredCharactersIsConverted) {
    QString folder = Work();
    // A step adds 26 characters, so the loop ends with a folder path of 300 to 325 characters.
    while (folder.size() < 300)
        folder += QStringLiteral("/a-rather-long-folder-name");
    const QString source = folder + QStringLiteral("/lib.slib");
    WriteFile(source, kSource);
    // Entered after the source is written, because the nested folders do not exist before that.
    ASSERT_TRUE(QDir::setCurrent(folder));
    const Prepared prepared = Prepare(source);
    EXPECT_TRUE(prepared.ok);
    // A full path comes back in full, with just the extension changed.
    EXPECT_EQ(prepared.lib, folder + QStringLiteral("/lib.sym"));
    EXPECT_TRUE(ReadFile(prepared.lib).startsWith("symlib 1.0 noname 1 "));
    EXPECT_EQ(QDir::currentPath(), folder);
}

TEST_F(PrepareSymbolLibraryTest, AnUnsetRootIsNeverSearched) {
    // Joining an empty root with "/data/symlibs" would give an absolute path at the top of the
    // file system, which must not be looked at.
    environment_.root.clear();
    EXPECT_TRUE(LocateSymbolLibrary(QStringLiteral("generic.sym")).isEmpty());
    EXPECT_TRUE(ResolveSymbolLibrary(QStringLiteral("generic.sym")).isEmpty());
    const Prepared prepared = Prepare(QStringLiteral("ice40.sg"));
    EXPECT_TRUE(prepared.ok);
    EXPECT_EQ(prepared.lines, QStringList{"Warning: Symbol library ice40.sg does not exist"});
    // Makes sure that paths were recorded at all; the loop below would pass on an empty list.
    ASSERT_FALSE(environment_.asked.isEmpty());
    for (const QString& path : environment_.asked)
        EXPECT_FALSE(path.startsWith(QLatin1String("/data/symlibs"))) << path.toStdString();
}

TEST_F(PrepareSymbolLibraryTest, AnEdifSourceGoesToTheInstalledConverter) {
    WriteFile(Work() + QStringLiteral("/lib.eds"), "(edif lib)");
    QStringList arguments;
    // Stands in for the real converter: it keeps its arguments for the check and writes the .sym
    // itself, since success needs that file. Without an installed converter an EDIF source ends in
    // an error, as the .edis row of the table shows.
    SetEdifSymbolConverter([&](const QStringList& given) {
        arguments = given;
        WriteFile(Work() + QStringLiteral("/lib.sym"), kOldSym);
    });
    const Prepared prepared = Prepare(QStringLiteral("lib.eds"));
    EXPECT_TRUE(prepared.ok);
    // The program name comes first, as in a command line, and the paths are passed in the same
    // "./" form that the transcript uses.
    EXPECT_EQ(arguments, (QStringList{"edifconv", "-outfile", "./lib.sym", "-nologfile", "./lib.eds"}));
    EXPECT_EQ(prepared.lines.last(),
              QStringLiteral("Info: Symbol library ./lib.eds successfully converted."));
}

} // namespace
