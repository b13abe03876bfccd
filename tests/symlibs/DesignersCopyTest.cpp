// The shipped iCE40 library as a designer meets it: used as it is at first,
// then a copy edited in the working folder converted once beside it, the
// shipped files untouched.

#include "SymlibTestSupport.h"
#include "common/qt_printers.h"
#include "schematic/symlib/SymbolLibraries.h"
#include "widgets/schematic/model/Symlib.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using std::chrono::seconds;

TEST(DesignersCopy, IsConvertedOnceInTheWorkingFolderAndTheShippedLibraryStays) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    TestSymbolLibraryEnvironment environment;
    environment.root = QStringLiteral(HALVARO_INSTALL_ROOT);
    environment.cache = work.path() + QStringLiteral("/cache");
    const QString installed = environment.root + QStringLiteral("/data/symlibs");
    // The installed folder refuses writing while the working folder accepts it, so the edited copy
    // can be converted in place but the shipped library cannot.
    environment.writable = [&](const QString& folder) { return folder != installed; };
    // Install hands back the environment that was active before; it has to be put back before the
    // local one goes out of scope.
    const SymbolLibraryEnvironment* previous = SymbolLibraryEnvironment::Install(&environment);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    TranscriptCapture transcript;
    const QString shipped = ShippedSymFile(QStringLiteral("ice40"));
    // Text and time are taken before the first call, as the reference for the comparisons at the
    // end.
    const QByteArray shippedText = ReadFile(shipped);
    const auto shippedTime = FileTime(shipped);

    // The shipped library is up to date: nothing is converted.
    QString lib = QStringLiteral("ice40.slib");
    // The name goes in as the .slib source and comes back as the .sym to open, so lib must be set
    // anew before a further call.
    EXPECT_TRUE(PrepareSymbolLibrary(lib));
    EXPECT_EQ(lib, shipped);
    EXPECT_TRUE(transcript.Lines().isEmpty()) << transcript.Lines().join(u'\n').toStdString();

    // A copy with the look-up table's label changed.
    QByteArray copy = ReadFile(installed + QStringLiteral("/ice40.slib"));
    // replace() leaves the text as it is when the pattern is missing, so this check keeps the rest
    // from running on an unedited copy.
    ASSERT_TRUE(copy.contains("TEXT(\"LUT\""));
    copy.replace("TEXT(\"LUT\"", "TEXT(\"LUT4\"");
    WriteFile(work.path() + QStringLiteral("/ice40.slib"), copy);
    // The first round finds no ./ice40.sym and converts; the second finds the fresh one and must
    // add nothing to the transcript.
    for (int open = 0; open < 2; ++open) {
        transcript.Clear();
        lib = QStringLiteral("ice40.slib");
        EXPECT_TRUE(PrepareSymbolLibrary(lib));
        EXPECT_EQ(lib, QStringLiteral("./ice40.sym"));
        const QStringList expected = {
            QStringLiteral("Info: Attempting to convert symbol library ./ice40.slib, to ./ice40.sym."),
            QStringLiteral("Info: Symbol library ./ice40.slib successfully converted.")};
        EXPECT_EQ(transcript.Lines(), open == 0 ? expected : QStringList()) << "open " << open;
    }
    QString error;
    // Loading the result shows more than the success message does: the edited label has to arrive
    // as the first text of SB_LUT4.
    const auto converted = schematic::Symlib::Load(work.path() + QStringLiteral("/ice40.sym"), error);
    ASSERT_TRUE(converted) << error.toStdString();
    const schematic::SymlibEntry* lut = converted->Find(QStringLiteral("SB_LUT4"));
    ASSERT_NE(lut, nullptr);
    ASSERT_FALSE(lut->symbol.texts.isEmpty());
    EXPECT_EQ(lut->symbol.texts.first().text, QStringLiteral("LUT4"));
    EXPECT_EQ(ReadFile(shipped), shippedText);
    EXPECT_EQ(FileTime(shipped), shippedTime);

    QDir::setCurrent(before);
    SymbolLibraryEnvironment::Install(previous);
}

} // namespace
