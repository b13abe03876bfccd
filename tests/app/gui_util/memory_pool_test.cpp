/*
 * Exercises the memory pool helpers through what they print, return and throw. The report goes to
 * standard output and the error text to standard error, so the tests capture both streams and
 * compare them separately. The last two tests depend on the C library's own allocator and skip
 * themselves under AddressSanitizer.
 */
#include "app/gui_util/MemoryPool.h"
#include "common/address_sanitizer.h"
#include "engine/api/zorovure.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <new>
#include <regex>
#include <string>

namespace {

TEST(MemoryPool, StatisticsHaveTheFixedForm) {
    PushMemoryPool();
    // Read after the push, so the report must show this number twice: as the pool total and in the
    // line of the pool with that number.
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
    // A code without its own text is reported by number, and the result is still 0.
    EXPECT_EQ(MemoryErrorHandler(TMemoryError{7}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Out of Memory\nInternal Memory Error (7)\n");
    EXPECT_NE(out.find("Memory Usage Statistics"), std::string::npos);
}

TEST(MemoryPool, FailedNewReportsThenThrows) {
    if (halvaro_test::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer ends a failed new itself, without the new handler";
    // operator new calls the installed handler and then tries again, so a handler that cannot free
    // memory has to throw or remove itself, or the loop would not end.
    InstallMemoryErrorHandler();
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // More than any machine can give.
    const std::size_t huge = static_cast<std::size_t>(1) << 62;
    // Should the allocation ever succeed, the outer operator delete returns the block.
    EXPECT_THROW(::operator delete(::operator new(huge)), std::bad_alloc);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Out of Memory\n");
    // The new handler belongs to the whole process, so it is cleared for the tests that follow.
    std::set_new_handler(nullptr);
}

// Bytes the C library's allocator hands out now; the engine allocates there.
long BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks can be mapped on their own, outside the heap's uordblks count; hblkhd adds
    // those.
    return static_cast<long>(info.uordblks + info.hblkhd);
}

TEST(MemoryPool, FreesEngineBlocks) {
    if (halvaro_test::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's allocator is not in the C library's statistics";
    constexpr long kBlock = 4 << 20;
    const std::string text(kBlock, 'x');
    // Taken after text is built, so that its own 4 MB are not counted as the engine's.
    const long before = BytesInUse();
    char* block = util_strsav(text.c_str());
    ASSERT_NE(block, nullptr);
    EXPECT_GE(BytesInUse() - before, kBlock);
    FreeMemoryBlock(block);
    // The limit of half a block, 2097152 bytes, leaves room for small allocations made in between.
    EXPECT_LT(BytesInUse() - before, kBlock / 2) << "the engine's block went back";
    FreeMemoryBlock(nullptr);
}

} // namespace
