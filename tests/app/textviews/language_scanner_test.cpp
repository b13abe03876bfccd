/*
 * Runs the scanner over short texts under the shipped language files and compares the colouring
 * letter by letter. Shipped() loads a configuration, and Scan() hands it to a TLanguageScanner and
 * turns the style bytes back into group initials, so an expected string lines up with its input
 * byte for byte. The line states collected on the way show how a region still open at a line end
 * is passed to the next line or to a later scan.
 */
#include "app/textviews/LanguageFile.h"
#include "app/textviews/TLanguageScanner.h"
#include "app/textviews/TSECEditLangConfig.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kShippedLanguages = QStringLiteral(HALVARO_INSTALL_ROOT "/data");

// The style of every byte as the group name's first letter ('T' for Text),
// and the line states.
struct Styled {
    std::string letters;
    std::vector<int> states;
};

Styled Scan(const TSECEditLangConfig& config, const QByteArray& text, int state = 0) {
    const TLanguageScanner scanner(config);
    std::vector<unsigned char> styles(static_cast<size_t>(text.size()));
    Styled out;
    scanner.Scan(text.constData(), static_cast<int>(text.size()), state, styles.data(),
                 [&out](int, int lineState) { out.states.push_back(lineState); });
    for (unsigned char style : styles) {
        // A style that belongs to no group adds no letter, so the result comes out shorter than
        // the text and the comparison fails.
        for (int group = 0; group < config.GetGroups().size(); ++group)
            if (TLanguageScanner::StyleOfGroup(group) == style)
                out.letters += config.GetGroups()[group].name.at(0).toLatin1();
    }
    return out;
}

std::unique_ptr<TSECEditLangConfig> Shipped(const char* file) {
    auto config = std::make_unique<TSECEditLangConfig>(QLatin1String(file));
    EXPECT_TRUE(ReadLanguageFile(kShippedLanguages + u'/' + QLatin1String(file), *config));
    return config;
}

TEST(LanguageScanner, KeywordsNumbersOperatorsAndRegions) {
    const auto verilog = Shipped("verilog.ini");
    struct Case {
        const char* text;
        const char* letters;
    } cases[] = {
        {"wire x; // c", "KKKKTTOTCCCC"},
        {"Wire 8'hFF", "TTTTTNNNNN"},
        {"$display(\"a\\\"b\")", "SSSSSSSSOSSSSSSO"},
        {"x = 1 /* a */ y", "TTOTNTCCCCCCCTT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scan(*verilog, c.text).letters, c.letters) << c.text;

    const auto vhdl = Shipped("vhdl.ini");
    EXPECT_EQ(Scan(*vhdl, "ENTITY e IS -- x").letters, "KKKKKKTTTKKTCCCC") << "VHDL keywords ignore case";
}

TEST(LanguageScanner, AMultiLineRegionCarriesItsStateOverLineEnds) {
    const auto verilog = Shipped("verilog.ini");
    // Line ends inside the comment take its colour: 4 + 1 bytes, then 2, then 4 make the 11 C's,
    // and the last line end is T again.
    const Styled styled = Scan(*verilog, "a /* b\nc\nd */ e\n");
    EXPECT_EQ(styled.letters, "TTCCCCCCCCCCCTTT");
    // Three line ends give three states; the empty rest after the last one adds none.
    ASSERT_EQ(styled.states.size(), 3u);
    EXPECT_GT(styled.states[0], 0);
    EXPECT_EQ(styled.states[1], styled.states[0]);
    EXPECT_EQ(styled.states[2], 0);
    EXPECT_EQ(Scan(*verilog, "d */ e", styled.states[1]).letters, "CCCCTT")
        << "a scan may start inside a region";
}

TEST(LanguageScanner, TheTranscriptsWordsAndCommands) {
    const auto report = Shipped("report.ini");
    // Quotes inside an echoed command stay C, while the quoted name after "Error: " gets F.
    EXPECT_EQ(Scan(*report, "->read \"a.v\"").letters, "CCCCCCCCCCCC");
    EXPECT_EQ(Scan(*report, "Error: \"a.v\"").letters, "EEEEETTFFFFF");
    EXPECT_EQ(Scan(*report, "Information x").letters, "IIIIIIIIIIITT");
    EXPECT_EQ(Scan(*report, "Errors").letters, "TTTTTT") << "only whole keywords";
}

} // namespace
