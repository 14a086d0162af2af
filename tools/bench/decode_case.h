// The "decode-empty-objects" case of the benchmark program: the sync decoders over bodies made
// of nothing but empty objects, the costliest shape per byte for a JSON parser.
#pragma once

namespace plimsy::bench {

// Times the frame and message decoders over bodies of 1, 4 and 16 MiB of empty objects, best of
// `rounds`; prints the times and their growth per MiB. 0 on success.
int decodeEmptyObjects(int rounds);

}  // namespace plimsy::bench
