// Inputs that would crash, hang, exhaust memory or write a broken file: each
// gets a message and a clean result instead.

#include "ConversionRun.h"
#include "slibconv/ConversionError.h"
#include "slibconv/OutputFolder.h"
#include "slibconv/SlibConvert.h"
#include "slibconv/StringTable.h"

#include <gtest/gtest.h>
#include <new>
#include <sstream>
#include <string>
#include <vector>

using slibconv_test::ConversionRun;
using slibconv_test::Convert;
using slibconv_test::OneSymbol;

namespace {

// Symbols S0 .. S<levels>, each holding two copies of the one before.
std::string DoublingChain(int levels, const std::string& first) {
    // S<n> ends up with 2^n copies of the first item, so a short text gives a large symbol: 13
    // levels make 8192. The library is left open here so that callers can add more symbols before
    // the closing brace.
    std::string slib = "LIBRARY(l) {\nSYMBOL(S0) {\n" + first + "\n}\n";
    for (int level = 1; level <= levels; ++level) {
        const std::string below = "S" + std::to_string(level - 1);
        slib += "SYMBOL(S" + std::to_string(level) + ") {\nSUB_SYMBOL(" + below + ", 0, 0, 0)\nSUB_SYMBOL(" +
                below + ", 1, 0, 0)\n}\n";
    }
    return slib;
}

// A refusal means status 1, no output.sym at all, not even a partial one, and exactly this
// message.
void ExpectRefused(const ConversionRun& run, const std::string& err) {
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.sym);
    EXPECT_EQ(run.err, err);
}

TEST(FaultsTest, ValuesThatAreNoNumberBecomeZero) {
    // Each factor is 10^200 and fits a double; only their product, 10^400, goes over the largest
    // value of about 1.8 x 10^308.
    const std::string huge = "1" + std::string(200, '0') + ".0";
    // The list covers infinity, not-a-number, an integer too long for 64 bits and a negated
    // infinity. The last one has to be reported once, not again for the minus sign.
    const char* cases[] = {"1/0", "0/0", "SQRT(-1)", "99999999999999999999", "-(1/0)"};
    for (const char* expr : cases) {
        SCOPED_TRACE(expr);
        const ConversionRun run = Convert(OneSymbol(std::string("LINE(") + expr + ", 0, 1, 0)"));
        // OneSymbol puts the items on the third line of its text, hence the 3.
        EXPECT_EQ(run.err, "3: invalid number, 0 used\n");
        ASSERT_TRUE(run.sym);
        // The bad x became 0 and the line is still drawn; its other end, 1, is multiplied by the
        // default scale of 10.
        EXPECT_NE(run.sym->find("\tpath 0 0 10 0 \\\n"), std::string::npos);
    }
    EXPECT_EQ(Convert(OneSymbol("LINE(" + huge + " * " + huge + ", 0, 1, 0)")).err,
              "3: invalid number, 0 used\n");
}

TEST(FaultsTest, APinNameWithABlankIsLeftOut) {
    // Only pin names are held to this rule. A tab counts as a blank, pin E still gets its port,
    // and the text "A B" is written unchanged, at 0 -10 because y is scaled by 10 and negated.
    const ConversionRun run = Convert(OneSymbol("PIN(\"A B\", 0, 0, LEFT)\nPIN(\"C\tD\", 1, 0, LEFT)\n"
                                                "PIN(E, 2, 0, LEFT)\nTEXT(\"A B\", 0, 1, x)"));
    EXPECT_EQ(run.err, "pin A B: name holds a blank\npin C\tD: name holds a blank\n");
    ASSERT_TRUE(run.sym);
    EXPECT_NE(run.sym->find("DEF \\\n \\\n \\\n\tport E left"), std::string::npos) << *run.sym;
    EXPECT_NE(run.sym->find("\ttext A B -cl 0 -10 10 \\\n"), std::string::npos);
}

TEST(FaultsTest, CopiesOfCopiesStopAtTheSymbolLimit) {
    // 14 levels make 2^14 = 16384 lines in S14, while S13 with its 8192 passes; a later test
    // converts such a chain of 13.
    const ConversionRun run = Convert(DoublingChain(14, "LINE(0, 0, 1, 0)"));
    ExpectRefused(run, "symbol S14 has too many elements\n");
    EXPECT_EQ(run.out, "");
}

TEST(FaultsTest, PiecesTheCleanupAddsCountAgainstTheLimit) {
    // Read from the text, the symbol has 4000 pins and one line, 4001 elements and well below the
    // 8192 that another test converts. The pieces made by cutting the line at the pins take it
    // over the limit.
    ExpectRefused(Convert("LIBRARY(l) {\n" + slibconv_test::PinsOnALine("S", 4000) + "}\n"),
                  "symbol S has too many elements\n");
}

TEST(FaultsTest, AConversionHoldsAMillionElements) {
    std::string slib = DoublingChain(13, "LINE(0, 0, 1, 0)");
    // S0 to S13 hold 1 + 2 + ... + 8192 = 16383 elements, and each T adds 8192. After T120 the
    // total is 999,423, still under a million; T121 would bring it to 1,007,615 and is the one
    // refused.
    for (int copy = 1; copy <= 125; ++copy)
        slib += "SYMBOL(T" + std::to_string(copy) + ") {\nSUB_SYMBOL(S13, 0, 0, 0)\n}\n";
    ExpectRefused(Convert(slib + "}\n"), "symbol T121 has too many elements\n");
}

TEST(FaultsTest, TheCleanupOfAConversionComparesALimitedNumberOfPairs) {
    // Neither element limit is near: a T holds 4096 lines, and the whole conversion about 90,000.
    // What runs out is the number of pairs compared over all symbols together. The checks leave
    // open which symbol is the one refused.
    std::string slib = DoublingChain(12, "LINE(0, 0, 1, 1)");
    for (int copy = 1; copy <= 20; ++copy)
        slib += "SYMBOL(T" + std::to_string(copy) + ") {\nSUB_SYMBOL(S12, 0, " + std::to_string(copy) +
                ", 0)\n}\n";
    const ConversionRun run = Convert(slib + "}\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.sym);
    EXPECT_TRUE(run.err.starts_with("symbol ")) << run.err;
    EXPECT_TRUE(run.err.ends_with(" has too many elements\n")) << run.err;
    // A chain of copies that doubles up to the element limit still converts.
    EXPECT_EQ(Convert(DoublingChain(13, "LINE(0, 0, 1, 1)") + "}\n").status, 0);
}

// 200,000 symbols in the 157 buckets the output order asks for: each look-up
// must not walk a chain of a thousand names. (Guarded by the test's time
// limit: a table that searches its chains takes minutes here.)
TEST(FaultsTest, ALibraryOfManySymbolsConvertsInItsWalkingOrder) {
    constexpr int kSymbols = 200000;
    std::string slib = "LIBRARY(l) {\n";
    for (int i = 0; i < kSymbols; ++i)
        slib += "SYMBOL(sym" + std::to_string(i) + ") { LINE(0, 0, 1, 0) }\n";
    // A symbol defined again replaces the first and moves to its chain's front.
    slib += "SYMBOL(sym7) { LINE(0, 0, 2, 0) }\n}\n";
    const ConversionRun run = Convert(slib);
    // The message is cut short so that a failure cannot print an error text for thousands of
    // symbols.
    ASSERT_EQ(run.status, 0) << run.err.substr(0, 500);
    ASSERT_TRUE(run.sym);
    size_t symbols = 0;
    for (size_t at = run.sym->find("\nsymbol "); at != std::string::npos;
         at = run.sym->find("\nsymbol ", at + 1))
        ++symbols;
    // sym7 was defined twice but is counted once, since the second definition replaced the first.
    EXPECT_EQ(symbols, static_cast<size_t>(kSymbols));
    // The expected order comes from the string table itself. sym7 is left out of the loop and
    // inserted last, which puts it where the redefinition moved it, at the front of its chain.
    slibconv::StringTable<int> order(128);
    for (int i = 0; i < kSymbols; ++i)
        if (i != 7)
            order.insert("sym" + std::to_string(i), i);
    order.insert("sym7", 7);
    std::vector<std::string> expected;
    order.walk([&](std::string_view key, int) { expected.emplace_back(key); });
    size_t at = 0;
    // Every 9973rd name is looked up, 21 in all. Each search starts where the last one ended, so a
    // name written too early is not found. The blank after the name keeps sym1 from matching
    // sym10.
    for (size_t i = 0; i < expected.size(); i += 9973) {
        const size_t found = run.sym->find("\nsymbol " + expected[i] + " ", at);
        ASSERT_NE(found, std::string::npos) << expected[i] << " in walking order";
        at = found;
    }
}

TEST(FaultsTest, AFileBeyondItsEightColumnOffsetsIsRefused) {
    // S13 alone holds 8192 texts of 12,500 characters, 102,400,000 bytes, which is more than eight
    // digits can address. The symbol named in the message is left open apart from its first
    // letter.
    const ConversionRun big =
        Convert(DoublingChain(13, "TEXT(\"" + std::string(12500, 'x') + "\", 0, 0, l)") + "}\n");
    EXPECT_EQ(big.status, 1);
    EXPECT_FALSE(big.sym);
    EXPECT_EQ(big.err.rfind("output.sym too large: symbol S", 0), 0u) << big.err;
    EXPECT_TRUE(big.err.ends_with(" reaches beyond byte 99999999\n")) << big.err;

    // The index alone would not fit: nothing of it is made.
    std::string slib = "LIBRARY(l) {\nSYMBOL(" + std::string(1000000, 'N') + ") {\n}\n";
    // The names together come to only about a million bytes. With 101 index entries as wide as the
    // longest name, the index would take 101,000,000 bytes.
    for (int symbol = 0; symbol < 100; ++symbol)
        slib += "SYMBOL(s" + std::to_string(symbol) + ") {\n}\n";
    const ConversionRun index = Convert(slib + "}\n");
    EXPECT_EQ(index.status, 1);
    EXPECT_FALSE(index.sym);
    EXPECT_TRUE(index.err.ends_with(" reaches beyond byte 99999999\n"));
}

// A folder whose files cannot be made, or that throws when asked for one.
class FailingFolder final : public slibconv::OutputFolder {
public:
    enum class Failure { RefuseDump, OutOfMemory, Internal };
    explicit FailingFolder(Failure failure) : failure_(failure) {}

    std::unique_ptr<slibconv::OutputFile> Create(const std::string& name, std::string& error) override {
        if (failure_ == Failure::OutOfMemory)
            throw std::bad_alloc();
        if (failure_ == Failure::Internal)
            throw slibconv::ConversionError("internal: broken");
        // Only the dump is refused; output.sym goes on to the memory folder, where a test can look
        // for it.
        if (name == "output.slib") {
            error = "Read-only file system";
            return nullptr;
        }
        return memory.Create(name, error);
    }

    slibconv::MemoryFolder memory;

private:
    Failure failure_;
};

int ConvertInto(slibconv::OutputFolder& folder, std::string& err) {
    slibconv::SlibSettings settings;
    // slib_file is off by default, and without it output.slib would not be asked for.
    settings.slib_file = true;
    std::ostringstream out;
    std::ostringstream errors;
    const int status = slibconv::ConvertSlib(OneSymbol("LINE(0,0,1,0)"), settings, folder, out, errors);
    err = errors.str();
    return status;
}

// An exception thrown while a file is being made must not leave ConvertSlib: it becomes status 1
// and one line on the error stream, with a ConversionError's own text passed on.
TEST(FaultsTest, FailuresInsideTheCoreEndTheConversion) {
    std::string err;
    FailingFolder noMemory(FailingFolder::Failure::OutOfMemory);
    EXPECT_EQ(ConvertInto(noMemory, err), 1);
    EXPECT_EQ(err, "Out of memory\n");
    FailingFolder broken(FailingFolder::Failure::Internal);
    EXPECT_EQ(ConvertInto(broken, err), 1);
    EXPECT_EQ(err, "internal: broken\n");
}

TEST(FaultsTest, OutputFilesThatCannotBeMade) {
    std::string err;
    FailingFolder noDump(FailingFolder::Failure::RefuseDump);
    // A dump that cannot be made is reported but does not fail the conversion, and output.sym is
    // still there.
    EXPECT_EQ(ConvertInto(noDump, err), 0);
    EXPECT_EQ(err, "output.slib: Read-only file system\n");
    EXPECT_TRUE(noDump.memory.files().contains("output.sym"));

    slibconv::DiskFolder missing("/nonexistent-folder-of-slibconv");
    // Without output.sym there is no result, so this does fail. The dump was asked for as well,
    // yet only output.sym is reported.
    EXPECT_EQ(ConvertInto(missing, err), 1);
    EXPECT_EQ(err, "output.sym: No such file or directory\n");
}

} // namespace
