#pragma once

#include <cstdio>

// A thin layer over the C++ allocator: the out-of-memory handler, a record
// of memory pools for the statistics, and freeing of blocks the engine
// allocated (util_strsav and the like).

struct TMemoryError {
    static constexpr int kOutOfMemory = 2;
    int code = 0;
};

// Makes MemoryErrorHandler the allocator's out-of-memory handler: a failed
// new reports "Out of Memory" with the statistics and then throws
// std::bad_alloc (never retries).
void InstallMemoryErrorHandler();
// Opens a new pool; the earlier one is kept in the saved list (room for 100).
void PushMemoryPool();
int GetMemoryPoolCount();
// Frees a block the engine allocated; nullptr is ignored.
void FreeMemoryBlock(void* block);
// Prints the error on standard error (and the statistics for lack of
// memory); always 0.
int MemoryErrorHandler(const TMemoryError& error);
// The statistics through the engine's output (stream nullptr: standard
// output), each line after prefix. Pools measure the memory in use.
void PrintMemoryStatistics(std::FILE* stream, bool detail, const char* prefix);
