// A short, deterministic run of the sync decoders' fuzz body over mutated fixtures, so that every
// test run (under the sanitizers in CI) feeds hostile bytes to the decoders. The libFuzzer
// target (fuzz/run-sync-decoders-fuzz) explores far more.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "people/tests/fuzz/sync_decoders_fuzz_body.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace sync_fuzz_smoke_test {

Bytes mutate(const Bytes& seed, std::mt19937& random) {
    Bytes out = seed;
    std::uniform_int_distribution<int> kind(0, 5);
    int steps = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < steps; ++i) {
        std::size_t at = out.empty() ? 0 : random() % out.size();
        switch (kind(random)) {
            case 0:  // flip a bit
                if (!out.empty()) out[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:  // cut
                out.resize(at);
                break;
            case 2:  // insert a structural character
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at),
                           static_cast<std::uint8_t>(std::string("{}[]\",:0-.e\\ntf")[random() % 16]));
                break;
            case 3:  // drop a run
                out.erase(
                    out.begin() + static_cast<std::ptrdiff_t>(at),
                    out.begin() + static_cast<std::ptrdiff_t>(std::min(out.size(), at + random() % 16)));
                break;
            case 4:  // repeat a run
                if (!out.empty()) {
                    std::size_t length = std::min<std::size_t>(out.size() - at, 1 + random() % 32);
                    Bytes run(out.begin() + static_cast<std::ptrdiff_t>(at),
                              out.begin() + static_cast<std::ptrdiff_t>(at + length));
                    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
                }
                break;
            default:  // a random byte
                if (!out.empty()) out[at] = static_cast<std::uint8_t>(random());
                break;
        }
    }
    return out;
}

TEST(SyncFuzzSmokeTest, MutatedFixturesNeverBreakTheDecoders) {
    std::vector<Bytes> seeds;
    for (const char* name : {"frame_all_fields.json", "message_hello_full.json", "message_delta_full.json",
                             "message_push_full.json", "message_ack_full.json"})
        seeds.push_back(bytesOf(plimsy::testing::fixture("people", std::string("sync/") + name)));
    seeds.push_back(SyncWire::framed(seeds[0]));
    seeds.push_back(bytesOf(R"({"refusal":{"wrongCode":{"triesLeft":3}},"t":"refused","v":7})"));

    std::mt19937 random(20240517);
    for (const Bytes& seed : seeds) {
        fuzzing::feedSyncDecoders(seed.data(), seed.size());
        for (int i = 0; i < 400; ++i) {
            Bytes input = mutate(seed, random);
            fuzzing::feedSyncDecoders(input.data(), input.size());
        }
    }
    SUCCEED();
}

}  // namespace sync_fuzz_smoke_test
}  // namespace plimsy
