// libFuzzer target over the LinkedIn export's readers, the pairing-link decision and drawn names. Built with
// clang by run-sync-decoders-fuzz beside the sync decoders' target (".cc" keeps it out of the
// library and test globs, which take .cpp).
#include <cstddef>
#include <cstdint>

#include "people/tests/fuzz/outside_inputs_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plimsy::fuzzing::feedOutsideInputs(data, size);
    return 0;
}
