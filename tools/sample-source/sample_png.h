// Small real pictures for the sample's contact photos: PNG files made from scratch with zlib, in
// varied sizes and colours, and the occasional photo that cannot be shown (broken bytes) or is
// too large to keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/sample-source/sample_random.h"

namespace plimsy::sample_source {

// An 8-bit RGB PNG of the given size: a diagonal blend between two colours with a lighter disc
// in the middle, like a face on a backdrop.
std::string facePng(int width, int height, std::uint32_t from, std::uint32_t to);

// Noise of the given size, which does not compress: a PNG larger than any photo the reader keeps.
std::string noisePng(SampleRandom& random, int width, int height);

// What a card's photo holds in place of `stand-in` bytes: most often a real picture of a size
// and colours drawn from `random`; sometimes the stand-in itself (bytes no decoder reads); now
// and then a picture too large to keep.
std::string samplePhoto(SampleRandom& random, std::string standIn);

}  // namespace plimsy::sample_source
