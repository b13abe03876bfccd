/*
 * Checks that the engine library and the executable give the same text for four version fields,
 * and that an unknown key yields a null pointer from one and a null QString from the other.
 */
#include "app/gui_util/ExecutableVersion.h"
#include "engine/api/zorovure.h"

#include <gtest/gtest.h>

TEST(VersionFields, EngineAndExecutableAgree) {
    for (const char* key : {"FileVersion", "ProductVersion", "SpecialBuild", "Comments"}) {
        SCOPED_TRACE(key);
        const char* engine = vorta_get_version_field(key);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(GetExecutableVersionField(QString::fromLatin1(key)), QString::fromUtf8(engine));
    }
    EXPECT_EQ(vorta_get_version_field("Unknown"), nullptr);
    EXPECT_TRUE(GetExecutableVersionField(QStringLiteral("Unknown")).isNull());
}
