/*
 * Reports memory use as numbered pools and handles failed allocations. Pools own no memory: a push
 * only records how much the allocator has in use, and PrintMemoryStatistics later shows these
 * records beside the present figure. When new fails, the installed handler prints the error and
 * the statistics, then throws.
 */
#include "app/gui_util/MemoryPool.h"

#include "engine/api/zorovure.h"

#include <gnu/libc-version.h>
#include <malloc.h>
#include <new>
#include <vector>

namespace {

constexpr int kMaxSavedPools = 100;

// A pool is the allocator's state from its push on: a saved pool keeps the
// bytes in use when the next one was pushed, the current one is measured now.
struct PoolRecord {
    long bytesWhenSaved = 0;
};

// The pushes so far. Records in saved belong to pools 1 to saved.size(); count goes on rising once
// saved is full.
struct Pools {
    bool hasCurrent = false;
    std::vector<PoolRecord> saved;
    int count = 0;
};

Pools& ThePools() {
    static Pools pools;
    return pools;
}

long BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Blocks mapped on their own are counted in hblkhd and not in uordblks, so both are needed.
    return static_cast<long>(info.uordblks + info.hblkhd);
}

struct AllocatorVersion {
    int major = 0;
    int minor = 0;
    int update = 0;
};

// The C library's allocator stands behind new; its release numbers.
AllocatorVersion GetAllocatorVersion() {
    AllocatorVersion version;
    // A release text with only two numbers leaves update at 0.
    std::sscanf(gnu_get_libc_version(), "%d.%d.%d", &version.major, &version.minor, &version.update);
    return version;
}

void OutOfMemory() {
    MemoryErrorHandler(TMemoryError{TMemoryError::kOutOfMemory});
    // The throw is needed: new calls its handler again and again while the handler returns, so
    // returning here without freeing memory would loop forever.
    throw std::bad_alloc();
}

} // namespace

void InstallMemoryErrorHandler() {
    std::set_new_handler(OutOfMemory);
}

void PushMemoryPool() {
    Pools& pools = ThePools();
    // The first push has no earlier pool to save. The second stores the bytes in use now as pool
    // 1, and so on up to 100 records.
    if (pools.hasCurrent && static_cast<int>(pools.saved.size()) < kMaxSavedPools)
        pools.saved.push_back(PoolRecord{BytesInUse()});
    pools.hasCurrent = true;
    ++pools.count;
}

int GetMemoryPoolCount() {
    return ThePools().count;
}

void FreeMemoryBlock(void* block) {
    if (block)
        vorta_free(block);
}

int MemoryErrorHandler(const TMemoryError& error) {
    if (error.code == TMemoryError::kOutOfMemory) {
        util_fprintf(stderr, "Out of Memory\n");
        // With a null stream the statistics go to standard output, while the error line above goes
        // to standard error.
        PrintMemoryStatistics(nullptr, false, " ");
        return 0;
    }
    util_fprintf(stderr, "Internal Memory Error (%d)\n", error.code);
    return 0;
}

void PrintMemoryStatistics(std::FILE* stream, bool, const char* prefix) {
    std::FILE* out = stream ? stream : stdout;
    const char* p = prefix ? prefix : "";
    const AllocatorVersion version = GetAllocatorVersion();
    util_fprintf(out, "Info, About Smheap : Major %d, Minor %d, Update %d.\n", version.major, version.minor,
                 version.update);
    const Pools& pools = ThePools();
    util_fprintf(out, "\n%s Memory Usage Statistics :\n", p);
    util_fprintf(out, "%s -- Number of Memory Pools %d.\n", p, pools.count);
    long total = 0;
    for (int n = 1; n <= pools.count; ++n) {
        // After three pushes saved holds two records, so pools 1 and 2 show their stored bytes and
        // pool 3 is measured now. Pools past the 100 records are measured now as well.
        const bool saved = n <= static_cast<int>(pools.saved.size());
        const long bytes = saved ? pools.saved[n - 1].bytesWhenSaved : BytesInUse();
        total += bytes;
        // A KB is 1000 bytes here and the rest is cut off: 1999 bytes print as 1 KB.
        util_fprintf(out, "%s ------ For memory pool # %d, size in use  : %ld KB\n", p, n, bytes / 1000);
    }
    util_fprintf(out, "%s ------ Total memory in use : %ld KB\n", p, total / 1000);
}
