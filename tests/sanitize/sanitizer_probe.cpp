// A program that makes one sanitizer report of the kind its argument names
// and then exits with status 1, as a program that reports an expected error
// does: the report must still show as a crash to the test that runs it.

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// What each fault computes goes here, so the optimizer keeps the fault.
volatile int sink;
char* volatile lost;

void SignedOverflow(int by) {
    int value = INT_MAX;
    value += by;
    sink = value;
}

void HeapOverflow(int past) {
    const auto bytes = std::make_unique<char[]>(4);
    sink = bytes[3 + past];
}

void Leak(int size) {
    lost = new char[size];
    lost = nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    const char* kind = argc > 1 ? argv[1] : "";
    if (std::strcmp(kind, "undefined") == 0)
        SignedOverflow(argc);
    else if (std::strcmp(kind, "address") == 0)
        HeapOverflow(argc);
    else if (std::strcmp(kind, "leak") == 0)
        Leak(argc * 8);
    return EXIT_FAILURE;
}
