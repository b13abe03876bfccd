// The output road with texts that hold printf conversions (file names,
// design names, tool messages passed as "%s") and with texts longer than any
// fixed buffer: they reach the handler, the standard handles and the log
// exactly as given.

#include "engine/core/engine_fixture.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace engine_test {

namespace {

std::vector<std::string> g_texts;

int TextHandler(FILE*, int character, const char* text, const char* format, va_list) {
    // The engine formats itself: a format reaching the handler would be
    // expanded a second time by the front end.
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(character, 0);
    g_texts.push_back(text ? text : "<null>");
    return 1;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

const std::vector<std::string>& Payloads() {
    static const std::vector<std::string> payloads = {
        "100% done %s %d %n %%s %1$s %*d",
        "\"/d/my%20dir/top.v\", line 3: Error: unexpected %",
        std::string(70000, 'x') + "%s" + std::string(70000, '%'),
    };
    return payloads;
}

} // namespace

class OutputRoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_texts.clear();
    }
};

TEST_F(OutputRoadTest, ConversionsInArgumentsAndLongTextsArriveUnchanged) {
    const std::string log = work_dir_ + "/road.log";
    ASSERT_EQ(Eval("set log {" + log + "}"), TCL_OK) << Result();
    util_set_IO_handler(TextHandler);
    std::string expected;
    for (const std::string& payload : Payloads()) {
        util_printf("%s\n", payload.c_str());
        util_fprintf(stderr, "Error: %s\n", payload.c_str());
        expected += payload + "\n" + "Error: " + payload + "\n";
    }
    ASSERT_EQ(g_texts.size(), 2 * Payloads().size());
    for (size_t i = 0; i < Payloads().size(); ++i) {
        EXPECT_EQ(g_texts[2 * i], Payloads()[i] + "\n");
        EXPECT_EQ(g_texts[2 * i + 1], "Error: " + Payloads()[i] + "\n");
    }
    vorta_log_io_handler handler = util_get_log_IO_handler();
    ASSERT_NE(handler, nullptr);
    for (const std::string& payload : Payloads()) {
        handler(0, payload.c_str(), nullptr, nullptr);
        handler(10, nullptr, nullptr, nullptr);
        expected += payload + "\n";
    }
    ASSERT_EQ(Eval("set log {}"), TCL_OK) << Result();
    EXPECT_EQ(FileText(log), expected);
}

TEST_F(OutputRoadTest, WithoutHandlerTheStandardHandleGetsTheSameText) {
    util_set_IO_handler(nullptr);
    vorta_util_set_IO_handler(nullptr);
    for (const std::string& payload : Payloads()) {
        testing::internal::CaptureStdout();
        util_printf("%s", payload.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), payload);
        testing::internal::CaptureStderr();
        EXPECT_EQ(util_fprintf(stderr, "%s", payload.c_str()), int(payload.size()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), payload);
    }
}

} // namespace engine_test
