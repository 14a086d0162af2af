#include "tools/bench/decode_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "people/base/bytes.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_messages.h"
#include "people/sync/sync_wire.h"

namespace plimsy::bench {

namespace {

using Clock = std::chrono::steady_clock;

// "[{},{},…]" of `bytes` bytes or one object more.
std::string emptyObjects(std::size_t bytes) {
    std::string body = "[{}";
    body.reserve(bytes + 3);
    while (body.size() + 1 < bytes) body += ",{}";
    body += "]";
    return body;
}

// Best time of `rounds` runs of `decode` over the body, which must fail as every such body does.
double bestSeconds(int rounds, const std::string& body, const std::function<void(ByteView)>& decode) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        try {
            decode(viewOf(body));
        } catch (const SyncProtocolError&) {
            // Not a frame or message: refused once parsed, as it should be.
        }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

int decodeEmptyObjects(int rounds) {
    struct Decoder {
        const char* name;
        std::function<void(ByteView)> decode;
    };
    const Decoder decoders[] = {
        {"frame", [](ByteView body) { SyncFrame::decode(body); }},
        {"message", [](ByteView body) { SyncMessage::decode(body); }},
    };
    std::printf("decoding bodies of empty objects, best of %d\n", rounds);
    for (const Decoder& decoder : decoders) {
        double first = 0;
        for (std::size_t mebibytes : {1, 4, 16}) {
            const std::string body = emptyObjects(mebibytes << 20);
            double seconds = bestSeconds(rounds, body, decoder.decode);
            if (mebibytes == 1) first = seconds;
            std::printf("  %-8s %3zu MiB  %8.3f s  %7.3f s/MiB  (%.1f x the 1 MiB time)\n", decoder.name,
                        mebibytes, seconds, seconds / static_cast<double>(mebibytes), seconds / first);
        }
    }
    return 0;
}

}  // namespace plimsy::bench
