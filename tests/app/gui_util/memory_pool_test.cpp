#include "app/gui_util/MemoryPool.h"
#include "engine/api/zorovure.h"

#include <gtest/gtest.h>
#include <new>
#include <regex>

namespace {

TEST(MemoryPool, StatisticsHaveTheFixedForm) {
    PushMemoryPool();
    const int count = GetMemoryPoolCount();
    ::testing::internal::CaptureStdout();
    PrintMemoryStatistics(nullptr, false, " ");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(
        std::regex_search(out, std::regex("^Info, About Smheap : Major \\d+, Minor \\d+, Update \\d+\\.\n\n"
                                          "  Memory Usage Statistics :\n"
                                          "  -- Number of Memory Pools " +
                                          std::to_string(count) + "\\.\n")))
        << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("  ------ For memory pool # " + std::to_string(count) +
                                                  ", size in use  : \\d+ KB\n")))
        << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("  ------ Total memory in use : \\d+ KB\n$"))) << out;
}

TEST(MemoryPool, ErrorHandlerReportsAndReturnsZero) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(MemoryErrorHandler(TMemoryError{TMemoryError::kOutOfMemory}), 0);
    EXPECT_EQ(MemoryErrorHandler(TMemoryError{7}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Out of Memory\nInternal Memory Error (7)\n");
    EXPECT_NE(out.find("Memory Usage Statistics"), std::string::npos);
}

TEST(MemoryPool, FailedNewReportsThenThrows) {
    InstallMemoryErrorHandler();
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // More than any machine can give.
    const std::size_t huge = static_cast<std::size_t>(1) << 62;
    EXPECT_THROW(::operator delete(::operator new(huge)), std::bad_alloc);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Out of Memory\n");
    std::set_new_handler(nullptr);
}

TEST(MemoryPool, FreesEngineBlocks) {
    FreeMemoryBlock(util_strsav("engine text"));
    FreeMemoryBlock(nullptr);
}

} // namespace
