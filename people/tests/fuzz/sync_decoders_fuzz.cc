// libFuzzer target over the sync's decoders of outside bytes. Built with clang by
// run-sync-decoders-fuzz (".cc" keeps it out of the library and test globs, which take .cpp).
#include <cstddef>
#include <cstdint>

#include "people/tests/fuzz/sync_decoders_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plimsy::fuzzing::feedSyncDecoders(data, size);
    return 0;
}
