// slibconv.conf: what each line does to the settings and what it reports.

#include "ConversionRun.h"
#include "common/test_environment.h"
#include "slibconv/SlibSettings.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace slibconv;

namespace {

// One conf text with the exact messages it must give and a check of the resulting settings. The
// check is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ConfCase {
    const char* name;
    std::string conf;
    std::string err;
    void (*check)(const SlibSettings&);
};

// Reading starts from default settings, so a value that a conf text does not set, or sets badly,
// shows up as its default.
SlibSettings Read(const std::string& conf, std::string& err) {
    SlibSettings settings;
    std::ostringstream stream;
    read_slibconv_conf(conf, settings, stream);
    err = stream.str();
    return settings;
}

TEST(ConfTest, LinesAndWhatTheyDo) {
    // "scale" and 1018 blanks fill exactly 1023 characters, so the 7 falls into the next piece.
    // The first piece is then a key without a value and the second an unknown key called 7, which
    // gives two messages and leaves scale at 10.
    const std::string longLine = "scale" + std::string(1018, ' ') + "7\n";
    const ConfCase cases[] = {
        {"defaults", "", "",
         [](const SlibSettings& s) {
             // These values have to agree with the text in NoFileConvertsAsAFileOfEveryDefault
             // below, which writes all of them out.
             EXPECT_EQ(s.font_size, 10);
             EXPECT_EQ(s.delta, 0.051);
             EXPECT_EQ(s.scale, 10);
             EXPECT_EQ(s.default_pin_length, 5);
             EXPECT_TRUE(s.delete_zero_length_lines && s.delete_duplicate_lines && s.divide_lines &&
                         s.convert_pins && s.continous_pins && s.unknown_pin_direction &&
                         s.display_cell_name && s.display_pin_name && s.display_instance_name &&
                         s.ignore_templates);
             EXPECT_FALSE(s.slib_file);
         }},
        {"numbers", "font_size 12\ndelta 0.5\nscale 20\ndefault_pin_length 7\n", "",
         [](const SlibSettings& s) {
             EXPECT_EQ(s.font_size, 12);
             EXPECT_EQ(s.delta, 0.5);
             EXPECT_EQ(s.scale, 20);
             EXPECT_EQ(s.default_pin_length, 7);
         }},
        {"scale is read as an integer", "scale 2.5\n", "",
         [](const SlibSettings& s) { EXPECT_EQ(s.scale, 2); }},
        {"a size without digits is 0", "font_size abc\n", "",
         [](const SlibSettings& s) { EXPECT_EQ(s.font_size, 0); }},
        {"digits end at the first other character", "font_size 14pt\ndelta 1e-1x\n", "",
         [](const SlibSettings& s) {
             // The same rule serves both kinds of number, but only delta takes an exponent here:
             // 1e-1 is read as 0.1 and the x ends it.
             EXPECT_EQ(s.font_size, 14);
             EXPECT_EQ(s.delta, 0.1);
         }},
        {"yes and no", "divide_lines no\nslib_file yes\ncontinous_pins no\n", "",
         [](const SlibSettings& s) {
             // Each value is the opposite of its default, so a line that was skipped would be
             // noticed.
             EXPECT_FALSE(s.divide_lines);
             EXPECT_TRUE(s.slib_file);
             EXPECT_FALSE(s.continous_pins);
         }},
        {"words after the value are ignored", "font_size 8 extra words\n", "",
         [](const SlibSettings& s) { EXPECT_EQ(s.font_size, 8); }},
        {"CR LF line ends", "font_size 9\r\nslib_file yes\r\n", "",
         [](const SlibSettings& s) {
             // The CR must not become part of the value, or "yes" would be refused as neither yes
             // nor no.
             EXPECT_EQ(s.font_size, 9);
             EXPECT_TRUE(s.slib_file);
         }},
        {"a lone # makes a comment", "# font_size 3\n  \n\t\n", "",
         [](const SlibSettings& s) { EXPECT_EQ(s.font_size, 10); }},
        {"#x is a key", "#x 1\n", "unknown parameter in slibconv.conf : #x 1\n",
         [](const SlibSettings& s) { EXPECT_EQ(s.font_size, 10); }},
        {"unknown keys", "Font_Size 3\nfont_size\t4\nsize\n",
         "unknown parameter in slibconv.conf : Font_Size 3\nunknown parameter in slibconv.conf : size \n",
         [](const SlibSettings& s) { EXPECT_EQ(s.font_size, 4); }},
        {"a yes/no value that is neither keeps the setting",
         "divide_lines no\ndivide_lines Yes\nslib_file 1\nconvert_pins\n",
         "bad value in slibconv.conf : divide_lines Yes\nbad value in slibconv.conf : slib_file 1\n"
         "bad value in slibconv.conf : convert_pins \n",
         [](const SlibSettings& s) {
             // A refused value leaves what an earlier line set, not the default: divide_lines
             // stays off after "Yes". The words are matched in lower case only, and a missing
             // value is refused as well.
             EXPECT_FALSE(s.divide_lines);
             EXPECT_FALSE(s.slib_file);
             EXPECT_TRUE(s.convert_pins);
         }},
        {"values that make no output keep the setting",
         "scale 0\nscale -3\nfont_size -1\ndefault_pin_length -2\ndelta -0.1\ndelta nan\ndelta inf\nscale\n",
         "bad value in slibconv.conf : scale 0\nbad value in slibconv.conf : scale -3\n"
         "bad value in slibconv.conf : font_size -1\nbad value in slibconv.conf : default_pin_length -2\n"
         "bad value in slibconv.conf : delta -0.1\nbad value in slibconv.conf : delta nan\n"
         "bad value in slibconv.conf : delta inf\nbad value in slibconv.conf : scale \n",
         [](const SlibSettings& s) {
             // scale has to be above 0, so a bare "scale" is refused too. font_size may be 0,
             // which is why "font_size abc" earlier passes without a message. delta has to be
             // finite and not negative.
             EXPECT_EQ(s.scale, 10);
             EXPECT_EQ(s.font_size, 10);
             EXPECT_EQ(s.default_pin_length, 5);
             EXPECT_EQ(s.delta, 0.051);
         }},
        {"an overlong number is held at the largest int", "font_size 99999999999999999999\n", "",
         [](const SlibSettings& s) { EXPECT_EQ(s.font_size, 2147483647); }},
        {"a line of more than 1023 characters comes in pieces", longLine,
         "bad value in slibconv.conf : scale \nunknown parameter in slibconv.conf : 7 \n",
         [](const SlibSettings& s) { EXPECT_EQ(s.scale, 10); }},
        {"a NUL ends its line", std::string("font_size 1\0 2\nscale 3\n", 23), "",
         [](const SlibSettings& s) {
             // The length 23 is passed to the string because a constructor given only the text
             // would stop at the NUL. What follows the NUL on that line is dropped, and reading
             // goes on with the next line, so scale is still set.
             EXPECT_EQ(s.font_size, 1);
             EXPECT_EQ(s.scale, 3);
         }},
    };
    for (const ConfCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        const SlibSettings settings = Read(c.conf, err);
        // The messages are compared whole, so an extra message fails a case just as a missing one
        // does.
        EXPECT_EQ(err, c.err);
        c.check(settings);
    }
}

TEST(ConfTest, MissingFileGivesTheDefaults) {
    // The folder exists but holds no slibconv.conf. That is reported, yet it is no failure: usable
    // settings still come back.
    const std::string folder = halvaro_test::MakeScratchDir("noconf");
    std::ostringstream err;
    const SlibSettings settings = LoadConfiguration(folder, err);
    EXPECT_EQ(err.str(), "missing slibconv.conf: reverting to defaults\n");
    EXPECT_EQ(settings.font_size, 10);
}

TEST(ConfTest, NoFileConvertsAsAFileOfEveryDefault) {
    // The pin sits on an end of the line and a text is present, so both the clean-up settings and
    // the drawing settings have something to act on.
    const std::string slib = "LIBRARY(l) { SYMBOL(S) { LINE(0,0,1,0) PIN(P,0,0,LEFT) TEXT(t,1,1,x) } }";
    const std::string defaults =
        "font_size 10\ndelta 0.051\nscale 10\ndefault_pin_length 5\n"
        "delete_zero_length_lines yes\ndelete_duplicate_lines yes\ndivide_lines yes\n"
        "convert_pins yes\ncontinous_pins yes\nunknown_pin_direction yes\n"
        "display_cell_name yes\ndisplay_pin_name yes\ndisplay_instance_name yes\n"
        "ignore_templates yes\nslib_file no\n";
    const slibconv_test::ConversionRun without = slibconv_test::ConvertWithConf(slib, std::nullopt);
    const slibconv_test::ConversionRun with = slibconv_test::ConvertWithConf(slib, defaults);
    EXPECT_EQ(without.err, "missing slibconv.conf: reverting to defaults\n");
    EXPECT_EQ(with.err, "");
    // Two runs that both made no output.sym would compare equal, so one has to be there before the
    // comparison means anything.
    ASSERT_TRUE(without.sym);
    EXPECT_EQ(without.sym, with.sym);
    EXPECT_EQ(without.out, with.out);
}

} // namespace
