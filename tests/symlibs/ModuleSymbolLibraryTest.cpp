#include "schematic/symlib/ModuleSymbolLibrary.h"

#include "SymlibTestSupport.h"
#include "app/toolframe/TDalContentBase.h"
#include "common/qt_printers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A root content that names a symbol library and counts the questions.
class NamingContent : public TDalContentBase {
public:
    explicit NamingContent(QString library) : library_(std::move(library)) {}
    QString GetSymbolLibraryFile(const TDalContentBase*) const override {
        ++asked;
        return library_;
    }
    // Mutable because the question arrives through a const method.
    mutable int asked = 0;

private:
    QString library_;
};

class ModuleSymbolLibraryTest : public ::testing::Test {
protected:
    // fam.sym has no source beside it, so it is used without a conversion and the expected answer
    // is simply its path.
    void SetUp() override {
        ASSERT_TRUE(temporary_.isValid());
        environment_.root = temporary_.path();
        previous_ = SymbolLibraryEnvironment::Install(&environment_);
        WriteFile(temporary_.path() + QStringLiteral("/data/symlibs/fam.sym"), "symlib 1.0 noname 0 16 17\n");
    }
    void TearDown() override { SymbolLibraryEnvironment::Install(previous_); }
    QString Shipped() const { return temporary_.path() + QStringLiteral("/data/symlibs/fam.sym"); }

    QTemporaryDir temporary_;
    TestSymbolLibraryEnvironment environment_;
    TranscriptCapture transcript_;
    const SymbolLibraryEnvironment* previous_ = nullptr;
};

TEST_F(ModuleSymbolLibraryTest, TheRootsLibraryIsPreparedOncePerWidgetModule) {
    NamingContent root(QStringLiteral("fam.sym"));
    ModuleSymbolLibrary library;
    // Has() already prepares the library and the Get() after it reuses the result, so the root is
    // asked once for the two calls.
    EXPECT_TRUE(library.Has(QString(), &root));
    EXPECT_EQ(library.Get(QString(), &root), Shipped());
    EXPECT_EQ(root.asked, 1);
    // Forget() drops the prepared answer: the next Get() asks again and the count goes from 1 to
    // 2.
    library.Forget();
    EXPECT_EQ(library.Get(QString(), &root), Shipped());
    EXPECT_EQ(root.asked, 2);
}

// The schematic's own library comes first, and is prepared like the root's:
// a technology library names its source, whose ".sym" the widget reads.
TEST_F(ModuleSymbolLibraryTest, TheSchematicsOwnLibraryComesFirst) {
    const QString own = temporary_.path() + QStringLiteral("/own.sym");
    WriteFile(own, "symlib");
    NamingContent root(QStringLiteral("fam.sym"));
    // Only own.sym is on disk. The .slib name has no file behind it and still yields the .sym of
    // the same base name.
    for (const QString& name : {own, temporary_.path() + QStringLiteral("/own.slib")}) {
        ModuleSymbolLibrary library;
        EXPECT_EQ(library.Get(name, &root), own) << name.toStdString();
    }
    // With a name of its own the module does not put the question to the root at all.
    EXPECT_EQ(root.asked, 0);
}

TEST_F(ModuleSymbolLibraryTest, NoLibraryOrAFailedConversionLeavesTheModuleWithoutOne) {
    ModuleSymbolLibrary none;
    // Neither an own name nor a root content is a valid state and simply means no library.
    EXPECT_FALSE(none.Has(QString(), nullptr));
    // A source of no known type is only warned about, and its ".sym" path,
    // which does not exist, is no library the widget could open.
    WriteFile(temporary_.path() + QStringLiteral("/data/symlibs/odd.txt"), "symbols");
    NamingContent odd(QStringLiteral("odd.txt"));
    ModuleSymbolLibrary unknown;
    EXPECT_FALSE(unknown.Has(QString(), &odd));
    EXPECT_EQ(transcript_.Lines().last(),
              QStringLiteral("Warning: Unrecognized symbol library type: odd.txt"));
    // The lone 5 is a syntax error, so the conversion fails and no bad.sym path is handed on.
    WriteFile(temporary_.path() + QStringLiteral("/data/symlibs/bad.slib"), "LIBRARY(b) {\n    5\n}\n");
    NamingContent root(QStringLiteral("bad.slib"));
    ModuleSymbolLibrary failed;
    EXPECT_FALSE(failed.Has(QString(), &root));
    EXPECT_EQ(
        transcript_.Lines().last(),
        QStringLiteral("Error: Error converting symbol library %1/data/symlibs/bad.slib, please contact tech "
                       "support")
            .arg(temporary_.path()));
}

} // namespace
