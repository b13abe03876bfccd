/*
 * Compares the version calls with the constants of the generated header. A caller asks
 * GetVersionLength for a size, terminator included, and hands version a buffer of that size.
 */
#include "engine/api/zorovure.h"
#include "halvaro_version.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Version(int which) {
    // The filler makes a missing terminator visible, since the last character has to turn from '#'
    // into zero.
    std::vector<char> buffer(size_t(GetVersionLength(which)), '#');
    version(which, buffer.data());
    EXPECT_EQ(buffer.back(), '\0');
    return buffer.data();
}

TEST(Version, ShortTextIsTheProductVersionAndTheLongOneBeginsWithIt) {
    EXPECT_EQ(Version(0), HALVARO_PRODUCT_VERSION);
    // The sizeof of a string literal counts its terminator as well.
    EXPECT_EQ(GetVersionLength(0), int(sizeof(HALVARO_PRODUCT_VERSION)));
    std::string long_text = Version(1);
    EXPECT_EQ(long_text.rfind(Version(0), 0), 0u);
    EXPECT_GT(long_text.size(), Version(0).size());
    // A null buffer must be accepted without a write.
    version(0, nullptr);
}

TEST(Version, FourFieldsAgreeWithTheGeneratedHeader) {
    const std::pair<const char*, const char*> fields[] = {
        {"FileVersion", HALVARO_FILE_VERSION},
        {"ProductVersion", HALVARO_PRODUCT_VERSION},
        {"SpecialBuild", HALVARO_SPECIAL_BUILD},
        {"Comments", HALVARO_COMMENTS},
    };
    for (auto [key, value] : fields)
        EXPECT_STREQ(vorta_get_version_field(key), value) << key;
    // An unknown key and a null key both give null.
    EXPECT_EQ(vorta_get_version_field("Other"), nullptr);
    EXPECT_EQ(vorta_get_version_field(nullptr), nullptr);
}

} // namespace
