/*
 * Checks where engine text goes: to stdout and stderr by default, or to handlers registered
 * through the util and vorta functions. Handler and StatusHandler format what they are given and
 * append it to the shared lists `written` and `status`, which the fixture empties before each
 * test. What Handler returns, held in `answer`, decides whether the text counts as taken or still
 * goes to its default stream. The last tests cover the log handler, which depends on the Tcl
 * variable `log`, and the string helpers, whose copies the caller frees.
 */
#include "engine_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine_test {
namespace {

struct Written {
    FILE* stream;
    std::string text;
};

std::vector<Written> written;
int answer = 1;

// The inputs are alternatives, tried in this order: a non-zero character, a ready text, then a
// format with its arguments.
int Handler(FILE* stream, int character, const char* text, const char* format, va_list args) {
    std::string item;
    if (character)
        item = std::string(1, char(character));
    else if (text)
        item = text;
    else if (format) {
        char buffer[256];
        vsnprintf(buffer, sizeof buffer, format, args);
        item = buffer;
    }
    written.push_back({stream, item});
    return answer;
}

std::vector<std::string> status;

int StatusHandler(int, const char* format, va_list args) {
    char buffer[256];
    vsnprintf(buffer, sizeof buffer, format, args);
    status.push_back(buffer);
    return 1;
}

class Output : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        written.clear();
        status.clear();
        // One test sets this to 0, so it has to be put back for the next.
        answer = 1;
    }
};

TEST_F(Output, BeforeAnyHandlerTextGoesToStdoutAndStderr) {
    testing::internal::CaptureStdout();
    util_printf("Info: early %d\n", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: early 1\n");
    testing::internal::CaptureStderr();
    util_fprintf(stderr, "Error: early %s\n", "two");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: early two\n");
}

TEST_F(Output, RegisteredHandlerGetsEveryTextWithItsStream) {
    util_set_IO_handler(Handler);
    // The same handler sits in both layers. Two prints must give two records, which shows that a
    // text is delivered once and not once per layer.
    vorta_util_set_IO_handler(Handler);
    testing::internal::CaptureStdout();
    util_printf("Info: %s %d\n", "value", 42);
    util_fprintf(stderr, "Error: %s\n", "bad");
    // Text that the handler accepted must not be printed as well.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].stream, stdout);
    EXPECT_EQ(written[0].text, "Info: value 42\n");
    EXPECT_EQ(written[1].stream, stderr);
    EXPECT_EQ(written[1].text, "Error: bad\n");
}

TEST_F(Output, TextTheHandlerDeclinesIsNotLost) {
    util_set_IO_handler(Handler);
    // The handler still records the text but returns 0, so the same text also has to appear on
    // stdout.
    answer = 0;
    testing::internal::CaptureStdout();
    util_printf("Info: before start-up checks\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: before start-up checks\n");
    EXPECT_EQ(written.size(), 1u);
}

TEST_F(Output, ResetDetachesBothLayers) {
    util_set_IO_handler(Handler);
    vorta_util_set_IO_handler(Handler);
    util_set_YAP_IO_handler(StatusHandler);
    // This one reset has to clear both registrations; if either were left, the plain line would
    // land in `written`.
    vorta_reset_IO_handler();
    vorta_reset_YAP_IO_handler();
    testing::internal::CaptureStdout();
    util_printf("plain\n");
    // With no status handler left, the call returns 0 and prints nothing: the captured output
    // holds just the plain line.
    EXPECT_EQ(util_yap_printf("."), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "plain\n");
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(status.empty());
}

TEST_F(Output, VortaLayerHandlerServesWhenTheUtilLayerHasNone) {
    // Nothing is registered through the util functions here, so both texts have to find their way
    // to this second layer.
    vorta_util_set_IO_handler(Handler);
    vorta_util_set_YAP_IO_handler(StatusHandler);
    util_printf("x\n");
    util_yap_printf("Reading %s", "top.v");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(status, std::vector<std::string>{"Reading top.v"});
}

TEST_F(Output, LongTextsArriveWhole) {
    util_set_IO_handler(Handler);
    // With the newline this makes 100001 characters. Handler cuts what it formats itself to 255,
    // so the text can arrive whole only if the engine passes it ready-made.
    std::string long_text(100000, 'y');
    util_printf("%s\n", long_text.c_str());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].text, long_text + "\n");
}

TEST_F(Output, LogHandlerExistsOnlyWhileALogIsSet) {
    EXPECT_EQ(util_get_log_IO_handler(), nullptr);
    std::string log = work_dir_ + "/engine.log";
    // The braces keep the path one Tcl word even if it holds spaces.
    ASSERT_EQ(Eval("set log {" + log + "}"), TCL_OK);
    vorta_log_io_handler handler = util_get_log_IO_handler();
    ASSERT_NE(handler, nullptr);
    util_set_IO_handler(Handler);
    // The log handler takes the same alternatives as Handler, without a stream: first a ready
    // text, then character 10, the newline that ends the line in the file.
    handler(0, "result text", nullptr, nullptr);
    handler(10, nullptr, nullptr, nullptr);
    // Handler accepts this line, and it has to reach the log all the same.
    util_printf("Info: engine line\n");
    // After this the lookup returns null again, and text printed later must be missing from the
    // file read below.
    ASSERT_EQ(Eval("set log {}"), TCL_OK);
    EXPECT_EQ(util_get_log_IO_handler(), nullptr);
    util_printf("Info: not logged\n");
    std::ifstream in(log);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "result text\nInfo: engine line\n");
}

TEST(Strings, CopiesAndComparisons) {
    char* copy = util_strsav("abc");
    EXPECT_STREQ(copy, "abc");
    vorta_free(copy);
    EXPECT_EQ(util_strsav(nullptr), nullptr);
    // A null part is skipped, so "a" and "c" are joined to "ac".
    char* three = util_strsav3("a", nullptr, "c");
    EXPECT_STREQ(three, "ac");
    vorta_free(three);
    // Copies the first three characters and terminates them.
    char* part = util_strcsav("abcdef", 3);
    EXPECT_STREQ(part, "abc");
    vorta_free(part);
    EXPECT_EQ(util_strcmp("a", "a"), 0);
    // Null compares equal to an empty string.
    EXPECT_EQ(util_strcmp(nullptr, ""), 0);
    EXPECT_LT(util_strcmp("a", "b"), 0);
}

} // namespace
} // namespace engine_test
